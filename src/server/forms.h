#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

// The bodies of the requests, read within limits: a form with the expected fields each given once, or a multipart
// body with one file.
namespace Forms {

// Nothing when the body is not such a form, repeats a field, lacks one of the fields, or has others.
std::optional<QMap<QString, QString>> ReadForm(const QByteArray& p_body, const QStringList& p_fields);

struct UploadedFile {
    QString field;
    QString fileName;
    QByteArray content;
};
// The single part of a multipart/form-data body; nothing when there is not exactly one.
std::optional<UploadedFile> ReadMultipart(const QByteArray& p_contentType, const QByteArray& p_body);

} // namespace Forms
