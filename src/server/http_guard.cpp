#include "server/http_guard.h"

#include "server/connections_per_address.h"

#include <QHostAddress>
#include <QSslSocket>
#include <QTcpSocket>
#include <QTimer>

#include <sys/socket.h>

#include <optional>

namespace {
constexpr QByteArrayView kEndOfHead = "\r\n\r\n";
constexpr int kLongestLength = 18; // Digits of a Content-Length, short of overflow.
// How long a refused caller is given to read why before the connection goes.
constexpr int kLingerMilliseconds = 2000;
constexpr qint64 kRefusedBuffer = 64 << 10;

struct Refusal {
    int status;
    const char* reason;
    QByteArray text;
};

bool IsToken(QByteArrayView p_text)
{
    static constexpr QByteArrayView kSeparators = "()<>@,;:\\\"/[]?={} \t";
    if (p_text.isEmpty())
        return false;
    for (const char character : p_text)
        if (uchar(character) <= 32 || uchar(character) >= 127 || kSeparators.contains(character))
            return false;
    return true;
}

// What the guard needs of a head: where its body goes, how long it is, and who sends it.
struct Head {
    QByteArray path;
    qint64 length = 0;
    QByteArray authorization;
};

// Nothing when the head is one that the HTTP server would read otherwise than we do: every line ends in CR LF, no
// header is folded onto the next line, and a body has one length that is told in advance.
std::optional<Head> ReadHead(QByteArrayView p_head, std::optional<Refusal>& p_refusal)
{
    const auto malformed = [&] {
        p_refusal = Refusal{400, "Bad Request", "Malformed request"};
        return std::nullopt;
    };
    for (qsizetype i = 0; i < p_head.size(); ++i)
        if ((p_head[i] == '\n' && (i == 0 || p_head[i - 1] != '\r')) || p_head[i] == '\0')
            return malformed();
    const QList<QByteArray> lines = p_head.toByteArray().split('\n');
    const QList<QByteArray> request = lines.first().trimmed().split(' ');
    if (request.size() != 3 || !IsToken(request[0]) || request[1].isEmpty() ||
        (request[2] != "HTTP/1.1" && request[2] != "HTTP/1.0"))
        return malformed();
    Head head;
    head.path = request[1].left(request[1].indexOf('?') < 0 ? request[1].size() : request[1].indexOf('?'));
    std::optional<qint64> length;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        if (lines[i].size() <= 1)
            continue;
        const QByteArray line = lines[i].chopped(1);
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0 || !IsToken(QByteArrayView(line).first(colon)))
            return malformed();
        const QByteArray name = line.left(colon).toLower();
        const QByteArray value = line.mid(colon + 1).trimmed();
        if (name == "transfer-encoding") {
            p_refusal = Refusal{411, "Length Required", "Length required"};
            return std::nullopt;
        }
        if (name == "content-length") {
            bool isNumber = value.size() <= kLongestLength && !value.isEmpty();
            for (const char digit : value)
                isNumber = isNumber && digit >= '0' && digit <= '9';
            if (!isNumber || (length && *length != value.toLongLong()))
                return malformed();
            length = value.toLongLong();
        } else if (name == "authorization") {
            head.authorization = value;
        }
    }
    head.length = length.value_or(0);
    return head;
}

// One connection's reading: the head of the request under way, or how much of its body is still to come.
class GuardedConnection : public QObject {
public:
    GuardedConnection(QTcpSocket* p_socket, HttpGuard& p_guard, const QHostAddress& p_address)
        : QObject(p_socket), _socket(p_socket), _guard(p_guard), _address(p_address)
    {
        const HttpGuard::Limits& limits = _guard.Bounds();
        _idle.setSingleShot(true);
        _idle.setInterval(limits.idleMilliseconds);
        _headTime.setSingleShot(true);
        _headTime.setInterval(limits.headMilliseconds);
        _linger.setSingleShot(true);
        _linger.setInterval(kLingerMilliseconds);
        connect(&_idle, &QTimer::timeout, this, [this] { _socket->abort(); });
        connect(&_headTime, &QTimer::timeout, this, [this] { Refuse({408, "Request Timeout", "Too slow"}); });
        connect(&_linger, &QTimer::timeout, this, [this] { _socket->abort(); });
        connect(_socket, &QIODevice::readyRead, this, &GuardedConnection::Read);
        connect(_socket, &QIODevice::bytesWritten, this, &GuardedConnection::Wrote);
        connect(_socket, &QAbstractSocket::disconnected, this, &GuardedConnection::Release);
        _idle.start();
        // The TLS handshake is part of the first head's time.
        _headTime.start();
    }

    ~GuardedConnection() override { Release(); }

private:
    void Release()
    {
        if (_isCounted)
            _guard.Connections().Give(_address);
        _isCounted = false;
        _idle.stop();
        _headTime.stop();
    }

    void Read()
    {
        if (_isRefused)
            return;
        _idle.start();
        // The HTTP server reads all that there is after this, so what is available now is what came since.
        const QByteArray fresh = _socket->peek(_socket->bytesAvailable());
        qsizetype at = 0;
        while (at < fresh.size() && !_isRefused) {
            if (_bodyLeft > 0) {
                const qsizetype taken = qsizetype(std::min<qint64>(_bodyLeft, fresh.size() - at));
                _bodyLeft -= taken;
                at += taken;
                continue;
            }
            at += TakeHead(QByteArrayView(fresh).sliced(at));
        }
    }

    // How much of the bytes belong to the head under way.
    qsizetype TakeHead(QByteArrayView p_bytes)
    {
        qsizetype skipped = 0;
        // An empty line before a request is allowed, and ignored.
        if (_head.isEmpty())
            while (skipped < p_bytes.size() && (p_bytes[skipped] == '\r' || p_bytes[skipped] == '\n'))
                ++skipped;
        if (skipped == p_bytes.size())
            return skipped;
        if (_head.isEmpty() && !_headTime.isActive())
            _headTime.start();
        const qsizetype before = _head.size();
        const qsizetype room = _guard.Bounds().largestHead + kEndOfHead.size() - before;
        _head.append(p_bytes.sliced(skipped).first(std::min(room, p_bytes.size() - skipped)));
        const qsizetype end = _head.indexOf(kEndOfHead, std::max<qsizetype>(0, before - (kEndOfHead.size() - 1)));
        // Another reader could end the head at a line feed alone, and take what follows for a body of any length.
        for (qsizetype i = std::max<qsizetype>(before, 1); i < (end < 0 ? _head.size() : end); ++i)
            if ((_head[i] == '\n' && _head[i - 1] != '\r') || _head[i] == '\0') {
                Refuse({400, "Bad Request", "Malformed request"});
                return p_bytes.size();
            }
        if (end < 0) {
            if (_head.size() > _guard.Bounds().largestHead)
                Refuse({431, "Request Header Fields Too Large", "Too large"});
            return p_bytes.size();
        }
        const qsizetype headSize = end + kEndOfHead.size();
        const qsizetype taken = skipped + headSize - before;
        std::optional<Refusal> refusal;
        const auto head = ReadHead(QByteArrayView(_head).first(headSize - 2), refusal);
        _head.clear();
        _headTime.stop();
        if (!head) {
            Refuse(*refusal);
            return taken;
        }
        const HttpGuard::Limits& limits = _guard.Bounds();
        if (head->length > limits.largestBody(head->path))
            Refuse({413, "Payload Too Large", "Too large"});
        else if (head->length <= limits.largestAnonymousBody)
            _bodyLeft = head->length;
        else if (const auto isSignedIn = limits.isSignedIn(head->authorization); !isSignedIn)
            // A player told to sign in would let go of a sign-in that is good.
            Refuse({503, "Service Unavailable", "Try again later"});
        else if (!*isSignedIn)
            Refuse({401, "Unauthorized", "Sign in first"});
        else
            _bodyLeft = head->length;
        return taken;
    }

    // Answers at once and closes, and nothing of the connection reaches the HTTP server any more.
    void Refuse(const Refusal& p_refusal)
    {
        _isRefused = true;
        _headTime.stop();
        QObject::disconnect(_socket, &QIODevice::readyRead, nullptr, nullptr);
        connect(_socket, &QIODevice::readyRead, this, &GuardedConnection::Read);
        if (_socket->isTransactionStarted())
            _socket->commitTransaction();
        _socket->readAll();
        // What the caller goes on sending is left unread, and so costs neither memory nor time: the system stops it
        // once its buffers are full.
        _socket->setReadBufferSize(kRefusedBuffer);
        _socket->write(QByteArray("HTTP/1.1 ") + QByteArray::number(p_refusal.status) + ' ' + p_refusal.reason +
                       "\r\nContent-Type: text/plain; charset=utf-8\r\nContent-Length: " +
                       QByteArray::number(p_refusal.text.size()) + "\r\nConnection: close\r\n\r\n" + p_refusal.text);
        _linger.start();
        Wrote();
    }

    // A refused caller still sending its body reads the answer before the connection goes: only the sending half is
    // closed once the answer is out.
    void Wrote()
    {
        _idle.start();
        if (!_isRefused || _isShut || _socket->bytesToWrite() > 0)
            return;
        auto* tls = qobject_cast<QSslSocket*>(_socket);
        if (tls && tls->encryptedBytesToWrite() > 0)
            return;
        _isShut = true;
        if (tls)
            _socket->disconnectFromHost();
        else
            shutdown(int(_socket->socketDescriptor()), SHUT_WR);
    }

    QTcpSocket* _socket;
    HttpGuard& _guard;
    QHostAddress _address;
    QByteArray _head;
    qint64 _bodyLeft = 0;
    bool _isCounted = true;
    bool _isRefused = false;
    bool _isShut = false;
    QTimer _idle;
    QTimer _headTime;
    QTimer _linger;
};
} // namespace

bool HttpGuard::MayOpen(qintptr p_descriptor) const
{
    const QHostAddress peer = ConnectionsPerAddress::PeerOf(p_descriptor);
    return _connections.Count(peer) < _connections.Largest();
}

bool HttpGuard::Watch(QTcpSocket* p_socket)
{
    const QHostAddress peer = p_socket->peerAddress();
    if (!_connections.Take(peer))
        return false;
    new GuardedConnection(p_socket, *this, peer);
    return true;
}
