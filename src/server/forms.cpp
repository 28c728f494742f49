/*
 * Turns request bodies into values held in memory, or into nothing at the first thing out of
 * order, so a caller never gets a half-read form. URL-encoded pairs are decoded and checked
 * against the expected names, while a multipart body is cut by searching for its boundary, without
 * decoding the content.
 */
#include "server/forms.h"

#include <QUrl>

namespace {
constexpr qsizetype kLongestBoundary = 70;

std::optional<QString> Decode(QByteArray p_encoded)
{
    // Plus signs become spaces before the percent escapes are decoded, so an escaped plus
    // survives: "a+b%2Bc" gives "a b+c".
    p_encoded.replace('+', ' ');
    const QByteArray bytes = QByteArray::fromPercentEncoding(p_encoded);
    QString text = QString::fromUtf8(bytes);
    // Text that does not survive the round trip was not UTF-8.
    if (text.toUtf8() != bytes)
        return std::nullopt;
    return text;
}

// An absent parameter and an empty one both come back empty, so callers cannot tell them apart.
QByteArray ParameterOf(const QByteArray& p_header, const QByteArray& p_name)
{
    for (QByteArray part : p_header.split(';')) {
        part = part.trimmed();
        if (part.startsWith(p_name + '=')) {
            QByteArray value = part.mid(p_name.size() + 1);
            // A lone quote mark both starts and ends the value; the size check leaves it as it is.
            if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
                value = value.mid(1, value.size() - 2);
            return value;
        }
    }
    return {};
}
} // namespace

std::optional<QMap<QString, QString>> Forms::ReadForm(const QByteArray& p_body, const QStringList& p_fields)
{
    QMap<QString, QString> form;
    // Splitting an empty body would give one empty pair, which has no equals sign and would be
    // refused.
    if (!p_body.isEmpty()) {
        for (const QByteArray& pair : p_body.split('&')) {
            // Only the first equals sign separates: "a=b=c" gives the name "a" and the value
            // "b=c".
            const qsizetype equals = pair.indexOf('=');
            if (equals < 0)
                return std::nullopt;
            const auto name = Decode(pair.left(equals));
            const auto value = Decode(pair.mid(equals + 1));
            if (!name || !value || form.contains(*name) || !p_fields.contains(*name))
                return std::nullopt;
            form.insert(*name, *value);
        }
    }
    // The names are distinct and expected by now, so a smaller count means that a field is
    // lacking.
    if (form.size() != p_fields.size())
        return std::nullopt;
    return form;
}

std::optional<Forms::UploadedFile> Forms::ReadMultipart(const QByteArray& p_contentType, const QByteArray& p_body)
{
    if (!p_contentType.trimmed().startsWith("multipart/form-data"))
        return std::nullopt;
    const QByteArray boundary = ParameterOf(p_contentType, "boundary");
    if (boundary.isEmpty() || boundary.size() > kLongestBoundary)
        return std::nullopt;
    const QByteArray delimiter = "--" + boundary;
    if (!p_body.startsWith(delimiter + "\r\n"))
        return std::nullopt;
    const qsizetype partStart = delimiter.size() + 2;
    const qsizetype end = p_body.indexOf("\r\n" + delimiter, partStart);
    if (end < 0)
        return std::nullopt;
    // Only the closing delimiter may follow: a second part is refused.
    const QByteArray rest = p_body.mid(end + 2 + delimiter.size());
    if (!rest.startsWith("--"))
        return std::nullopt;

    const qsizetype headersEnd = p_body.indexOf("\r\n\r\n", partStart);
    if (headersEnd < 0 || headersEnd > end)
        return std::nullopt;
    UploadedFile file;
    for (const QByteArray& line : p_body.mid(partStart, headersEnd - partStart).split('\n')) {
        const QByteArray header = line.trimmed();
        // Only the comparison is in lower case; the value is cut from the header itself, so the
        // file name keeps its capitals.
        if (header.toLower().startsWith("content-disposition:")) {
            const QByteArray value = header.mid(header.indexOf(':') + 1).trimmed();
            if (!value.startsWith("form-data"))
                return std::nullopt;
            file.field = QString::fromUtf8(ParameterOf(value, "name"));
            file.fileName = QString::fromUtf8(ParameterOf(value, "filename"));
        }
    }
    // A part without a field name is refused, but one without a file name passes with that left
    // empty.
    if (file.field.isEmpty())
        return std::nullopt;
    file.content = p_body.mid(headersEnd + 4, end - headersEnd - 4);
    return file;
}
