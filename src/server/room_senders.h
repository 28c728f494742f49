#pragma once

#include <QByteArray>
#include <QTcpSocket>

#include <atomic>
#include <memory>
#include <vector>

// Sends what the rooms' connections write from threads of their own: the system's work for each frame sent, the
// largest share of the relay's, then runs beside the event thread instead of on it. A connection is given to one
// thread, which sends its bytes in the order they were written; what the system cannot take at once waits there
// until the connection can take more.
class RoomSenders {
public:
    struct Channel;

    explicit RoomSenders(int p_threads);
    ~RoomSenders();
    RoomSenders(const RoomSenders&) = delete;
    RoomSenders& operator=(const RoomSenders&) = delete;

    // A channel on a copy of the connection's descriptor, or none when the system gives no copy.
    std::shared_ptr<Channel> Open(qintptr p_descriptor);
    void Write(const std::shared_ptr<Channel>& p_channel, QByteArray p_bytes);
    // The connection is gone: what the system takes at once still goes, the rest is dropped, and the copy of the
    // descriptor is let go.
    void Close(const std::shared_ptr<Channel>& p_channel);
    static qint64 Waiting(const Channel& p_channel);
    // Sends what the system takes at once on the caller's thread, when nothing waits for the channel before it, and
    // gives the senders the rest. Worth it for a few connections at a time, when waking a sender costs more than
    // sending.
    void WriteHere(const std::shared_ptr<Channel>& p_channel, const char* p_data, qint64 p_size);
    // Whether the sockets write their bytes on the caller's thread, as long as they can.
    bool isWritingHere = true;
    // False once the senders are gone, for the sockets that outlive them.
    std::shared_ptr<const bool> Liveness() const { return _isAlive; }

private:
    struct Sender;
    std::vector<std::unique_ptr<Sender>> _senders;
    size_t _next = 0;
    std::shared_ptr<bool> _isAlive = std::make_shared<bool>(true);
};

// A connection of the rooms' port whose bytes, from the first it writes, go out through the senders. What waits
// there counts as waiting to be written.
class RelaySocket : public QTcpSocket {
public:
    RelaySocket(RoomSenders& p_senders, QObject* p_parent);
    ~RelaySocket() override;
    qint64 bytesToWrite() const override;

protected:
    qint64 writeData(const char* p_data, qint64 p_size) override;

private:
    RoomSenders& _senders;
    std::shared_ptr<const bool> _areSendersAlive;
    std::shared_ptr<RoomSenders::Channel> _channel;
    bool _isWithoutChannel = false;
};
