#pragma once

class QByteArray;
class QString;
struct RoomMember;

// Repeats on this board what another member of the room has done. A message that is unknown, malformed or not the
// sender's to send changes nothing.
void ReceiveActionMessage(const QString& p_name, const QByteArray& p_payload, const RoomMember& p_sender);
