#include "server/room_senders.h"

#include <fcntl.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <deque>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <utility>

struct RoomSenders::Channel : std::enable_shared_from_this<Channel> {
    int descriptor = -1;
    Sender* sender = nullptr;
    std::atomic<qint64> waiting{0};
    // Only the sender's thread reads and writes these.
    std::deque<QByteArray> backlog;
    qsizetype sentOfFirst = 0;
    bool isWatched = false;
    bool isOver = false;

    ~Channel()
    {
        if (descriptor >= 0)
            ::close(descriptor);
    }
};

struct RoomSenders::Sender {
    struct Job {
        std::shared_ptr<Channel> channel;
        QByteArray bytes;
        bool isClosing = false;
    };

    int wake = -1;
    int events = -1;
    std::mutex mutex;
    std::vector<Job> jobs;   // Under the mutex.
    bool isStopping = false; // Under the mutex.
    // The channels that wait for their connection to take more, kept alive while they do.
    std::unordered_map<Channel*, std::shared_ptr<Channel>> watched;
    std::thread thread;

    Sender()
    {
        wake = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
        events = ::epoll_create1(EPOLL_CLOEXEC);
        epoll_event event{};
        event.events = EPOLLIN;
        event.data.ptr = nullptr;
        ::epoll_ctl(events, EPOLL_CTL_ADD, wake, &event);
        thread = std::thread([this] { Run(); });
    }
    ~Sender()
    {
        {
            const std::lock_guard lock(mutex);
            isStopping = true;
        }
        Wake();
        thread.join();
        for (const auto& [raw, channel] : watched)
            ::epoll_ctl(events, EPOLL_CTL_DEL, channel->descriptor, nullptr);
        watched.clear();
        ::close(events);
        ::close(wake);
    }

    void Add(Job p_job)
    {
        bool wasIdle = false;
        {
            const std::lock_guard lock(mutex);
            wasIdle = jobs.empty();
            jobs.push_back(std::move(p_job));
        }
        // The thread takes every job there is each time it wakes: one word is enough until it has.
        if (wasIdle)
            Wake();
    }

    void Wake()
    {
        const quint64 one = 1;
        while (::write(wake, &one, sizeof one) < 0 && errno == EINTR) {
        }
    }

    void Run()
    {
        std::vector<Job> taken;
        epoll_event ready[64];
        for (;;) {
            const int count = ::epoll_wait(events, ready, 64, -1);
            for (int k = 0; k < count; ++k) {
                if (ready[k].data.ptr == nullptr) {
                    quint64 value = 0;
                    while (::read(wake, &value, sizeof value) < 0 && errno == EINTR) {
                    }
                } else {
                    Send(*static_cast<Channel*>(ready[k].data.ptr));
                }
            }
            {
                const std::lock_guard lock(mutex);
                if (isStopping)
                    return;
                taken.swap(jobs);
            }
            for (Job& job : taken) {
                Channel& channel = *job.channel;
                if (job.isClosing) {
                    if (!channel.isOver && !channel.isWatched)
                        Send(channel);
                    channel.isOver = true;
                    Drop(channel);
                } else if (channel.isOver) {
                    channel.waiting -= job.bytes.size();
                } else {
                    channel.backlog.push_back(std::move(job.bytes));
                    // Behind bytes that wait for the connection, they wait too.
                    if (!channel.isWatched)
                        Send(channel);
                }
            }
            taken.clear();
        }
    }

    // Sends what the connection takes, and watches it for more room when it takes less than all.
    void Send(Channel& p_channel)
    {
        while (!p_channel.backlog.empty()) {
            const QByteArray& first = p_channel.backlog.front();
            const ssize_t sent = ::send(p_channel.descriptor, first.constData() + p_channel.sentOfFirst,
                                        size_t(first.size() - p_channel.sentOfFirst), MSG_NOSIGNAL | MSG_DONTWAIT);
            if (sent < 0 && errno == EINTR)
                continue;
            if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
                return Watch(p_channel);
            if (sent < 0) {
                // The connection is broken: its socket on the event thread hears so and lets it go.
                p_channel.isOver = true;
                return Drop(p_channel);
            }
            p_channel.waiting -= sent;
            p_channel.sentOfFirst += sent;
            if (p_channel.sentOfFirst == first.size()) {
                p_channel.backlog.pop_front();
                p_channel.sentOfFirst = 0;
            }
        }
        Unwatch(p_channel);
    }

    void Drop(Channel& p_channel)
    {
        qint64 dropped = 0;
        for (const QByteArray& bytes : p_channel.backlog)
            dropped += bytes.size();
        p_channel.waiting -= dropped - p_channel.sentOfFirst;
        p_channel.backlog.clear();
        p_channel.sentOfFirst = 0;
        Unwatch(p_channel);
    }

    void Watch(Channel& p_channel)
    {
        if (p_channel.isWatched)
            return;
        epoll_event event{};
        event.events = EPOLLOUT;
        event.data.ptr = &p_channel;
        if (::epoll_ctl(events, EPOLL_CTL_ADD, p_channel.descriptor, &event) != 0) {
            // What is left of a frame cannot follow: the connection ends, and its socket on the event thread hears so.
            ::shutdown(p_channel.descriptor, SHUT_RDWR);
            p_channel.isOver = true;
            return Drop(p_channel);
        }
        p_channel.isWatched = true;
        // The channel lives while it is watched.
        watched.emplace(&p_channel, p_channel.shared_from_this());
    }

    void Unwatch(Channel& p_channel)
    {
        if (!p_channel.isWatched)
            return;
        ::epoll_ctl(events, EPOLL_CTL_DEL, p_channel.descriptor, nullptr);
        p_channel.isWatched = false;
        // Last: this may be the channel's last owner.
        watched.erase(&p_channel);
    }
};

RoomSenders::RoomSenders(int p_threads)
{
    for (int k = 0; k < std::max(1, p_threads); ++k)
        _senders.push_back(std::make_unique<Sender>());
}

RoomSenders::~RoomSenders()
{
    *_isAlive = false;
}

std::shared_ptr<RoomSenders::Channel> RoomSenders::Open(qintptr p_descriptor)
{
    const int copy = ::fcntl(int(p_descriptor), F_DUPFD_CLOEXEC, 0);
    if (copy < 0)
        return nullptr;
    auto channel = std::make_shared<Channel>();
    channel->descriptor = copy;
    channel->sender = _senders[_next++ % _senders.size()].get();
    return channel;
}

void RoomSenders::Write(const std::shared_ptr<Channel>& p_channel, QByteArray p_bytes)
{
    p_channel->waiting += p_bytes.size();
    p_channel->sender->Add({p_channel, std::move(p_bytes)});
}

void RoomSenders::WriteHere(const std::shared_ptr<Channel>& p_channel, const char* p_data, qint64 p_size)
{
    ssize_t sent = 0;
    // Nothing waits for the channel on its sender, whose thread then leaves it alone.
    if (p_channel->waiting == 0) {
        do
            sent = ::send(p_channel->descriptor, p_data, size_t(p_size), MSG_NOSIGNAL | MSG_DONTWAIT);
        while (sent < 0 && errno == EINTR);
        sent = std::max<ssize_t>(0, sent);
    }
    if (sent < p_size)
        Write(p_channel, QByteArray(p_data + sent, qsizetype(p_size - sent)));
}

void RoomSenders::Close(const std::shared_ptr<Channel>& p_channel)
{
    p_channel->sender->Add({p_channel, {}, true});
}

qint64 RoomSenders::Waiting(const Channel& p_channel)
{
    return p_channel.waiting;
}

RelaySocket::RelaySocket(RoomSenders& p_senders, QObject* p_parent)
    : QTcpSocket(p_parent), _senders(p_senders), _areSendersAlive(p_senders.Liveness())
{
    connect(this, &QAbstractSocket::disconnected, this, [this] {
        if (_channel && *_areSendersAlive)
            _senders.Close(_channel);
        _channel.reset();
        _isWithoutChannel = true;
    });
}

RelaySocket::~RelaySocket()
{
    // The socket below aborts a connection that is still open once this part of it is gone: its handler must not run.
    disconnect(this, &QAbstractSocket::disconnected, this, nullptr);
    if (_channel && *_areSendersAlive)
        _senders.Close(_channel);
}

qint64 RelaySocket::bytesToWrite() const
{
    return QTcpSocket::bytesToWrite() + (_channel ? RoomSenders::Waiting(*_channel) : 0);
}

qint64 RelaySocket::writeData(const char* p_data, qint64 p_size)
{
    // The senders take over once nothing waits here before them, and only a connected socket's bytes.
    if (!*_areSendersAlive) {
        _channel.reset();
        _isWithoutChannel = true;
    }
    if (!_channel && !_isWithoutChannel && state() == ConnectedState && QTcpSocket::bytesToWrite() == 0) {
        _channel = _senders.Open(socketDescriptor());
        _isWithoutChannel = !_channel;
    }
    if (!_channel || state() != ConnectedState)
        return QTcpSocket::writeData(p_data, p_size);
    if (_senders.isWritingHere)
        _senders.WriteHere(_channel, p_data, p_size);
    else
        _senders.Write(_channel, QByteArray(p_data, qsizetype(p_size)));
    return p_size;
}
