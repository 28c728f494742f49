/*
 * Counts open connections under a key made from the peer's address and refuses more at the limit.
 * TakeOrClose reads the peer from the descriptor and takes its share; the address it returns must
 * go to Give once when that connection ends, or the share stays taken.
 */
#include "server/connections_per_address.h"

#include <sys/socket.h>
#include <unistd.h>

namespace {
constexpr int kIpv6HostBytes = 8;
}

QByteArray ConnectionsPerAddress::KeyOf(const QHostAddress& p_address)
{
    bool isIpv4 = false;
    // An IPv4-mapped IPv6 address converts too, so a client counts the same on a dual-stack socket
    // as on an IPv4 one.
    const quint32 ipv4 = p_address.toIPv4Address(&isIpv4);
    if (isIpv4)
        return QByteArray::number(ipv4);
    const Q_IPV6ADDR ipv6 = p_address.toIPv6Address();
    return QByteArray(reinterpret_cast<const char*>(ipv6.c), kIpv6HostBytes);
}

bool ConnectionsPerAddress::Take(const QHostAddress& p_address)
{
    int& open = _open[KeyOf(p_address)];
    if (open >= _largest)
        return false;
    ++open;
    return true;
}

void ConnectionsPerAddress::Give(const QHostAddress& p_address)
{
    const auto found = _open.find(KeyOf(p_address));
    if (found == _open.end())
        return;
    // The last share, 1 to 0, removes the entry, so departed addresses don't pile up.
    if (--*found <= 0)
        _open.erase(found);
}

QHostAddress ConnectionsPerAddress::PeerOf(qintptr p_descriptor)
{
    sockaddr_storage address{};
    socklen_t size = sizeof address;
    if (getpeername(int(p_descriptor), reinterpret_cast<sockaddr*>(&address), &size) != 0)
        return {};
    QHostAddress peer;
    peer.setAddress(reinterpret_cast<const sockaddr*>(&address));
    return peer;
}

std::optional<QHostAddress> ConnectionsPerAddress::TakeOrClose(qintptr p_descriptor)
{
    const QHostAddress peer = PeerOf(p_descriptor);
    // Peers that cannot be told are all null here and share one count.
    if (!Take(peer)) {
        ::close(int(p_descriptor));
        return std::nullopt;
    }
    return peer;
}
