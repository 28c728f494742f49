#include "server/rooms.h"

#include <QtEndian>
#include <gtest/gtest.h>

namespace {

// The relay writes a call's head out itself: what a member receives is the frame that the head's own encoding gives.
TEST(RelayFrames, AStampedCallIsTheFrameItsHeadEncodesTo)
{
    struct Case {
        QString name;
        int from;
        qint64 number;
        std::optional<qint64> upTo;
    };
    const Case cases[] = {
        {"RPC_MoveUnit", 3, 1, std::nullopt}, {"RPC_SyncMap", 20, 9'007'199'254'740'000, 0},     {"RPC_9", 1, 42, 41},
        {"a \"quoted\" \\ name", 2, 7, 6},    {QString::fromUtf8("Zürich"), 4, 8, std::nullopt},
    };
    const QByteArray payload("\x00\x01 any bytes \xff", 15);
    for (const Case& test : cases) {
        QJsonObject head{{"t", "call"}, {"name", test.name}, {"from", test.from}, {"n", test.number}};
        if (test.upTo)
            head["upTo"] = *test.upTo;
        const QByteArray stamped = RoomService::StampedCall(test.name, test.from, test.number, test.upTo, payload);
        EXPECT_EQ(stamped, (RoomFrame{head, payload}.Encode())) << test.name.toStdString();
        const std::optional<RoomFrame> read = RoomFrame::Decode(stamped);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->head, head);
        EXPECT_EQ(read->payload, payload);
    }
}

// A call's head is read at once when it has the plain form the game writes, and means what the long way reads of it;
// any other head, and any frame that is not a call, is left to the long way.
TEST(RelayFrames, APlainCallHeadReadsAsItsJsonDoes)
{
    const auto frame = [](const QByteArray& p_head, const QByteArray& p_payload = "pay") {
        QByteArray bytes(4, '\0');
        qToBigEndian(quint32(p_head.size()), bytes.data());
        return bytes + p_head + p_payload;
    };
    struct Case {
        QByteArray bytes;
        bool isPlain;
    };
    const Case cases[] = {
        // As the game writes them, to the others, to all and to one.
        {RoomFrame{{{"t", "call"}, {"name", "RPC_MoveUnit"}, {"all", false}, {"upTo", 41}}, "x"}.Encode(), true},
        {RoomFrame{{{"t", "call"}, {"name", "RPC_SendAll"}, {"all", true}, {"upTo", 0}}, {}}.Encode(), true},
        {RoomFrame{{{"t", "call"}, {"name", "RPC_Kick"}, {"to", 3}, {"upTo", qint64(9'007'199'254'740)}}, "x"}.Encode(),
         true},
        {frame(R"({"t":"call","name":"A","to":-2,"upTo":-1})"), true},
        {frame(R"({"t":"call"})"), true},
        {frame(R"({"t":"call","name":7,"to":"3","all":"true","upTo":true})"), true},
        {frame(R"({"t":"call","to":2147483648,"upTo":123456789012345})"), true},
        {frame(R"({"t":"call","name":"a b~c","extra":false})", QByteArray(RoomFrame::kLargestPayload, 'p')), true},
        // The long way: what JSON would escape or read otherwise, or not read at all.
        {frame(R"({"t":"call","name":"a\"b"})"), false},
        {frame(R"({"t":"call","name":"ZÃ¼rich"})"), false},
        {frame(R"({"t":"call","name":"tab	here"})"), false},
        {frame(R"({ "t":"call","name":"A"})"), false},
        {frame(R"({"t":"call","name":"A"} )"), false},
        {frame(R"({"t":"call","upTo":1.5})"), false},
        {frame(R"({"t":"call","upTo":1e3})"), false},
        {frame(R"({"t":"call","upTo":0123})"), false},
        {frame(R"({"t":"call","upTo":1234567890123456})"), false},
        {frame(R"({"t":"call","to":-99999999999999999999999999})"), false},
        {frame(R"({"t":"call","to":1,"to":2})"), false},
        {frame(R"({"t":"call","name":null})"), false},
        {frame(R"({"t":"call","p":{"a":1}})"), false},
        {frame(R"({"t":"call",})"), false},
        {frame(R"({"t":"call","name":"A")"), false},
        {frame(R"({"t":"call","a":1,"b":2,"c":3,"d":4,"e":5,"f":6,"g":7,"h":8})"), false},
        // Not calls, or not frames.
        {frame(R"({"t":"join","room":"r"})"), false},
        {frame(R"({"name":"A"})"), false},
        {frame(R"({"t":true})"), false},
        {frame(R"({})"), false},
        {frame(R"({"t":"call"})", QByteArray(RoomFrame::kLargestPayload + 1, 'p')), false},
        {QByteArray("\0\0\0\x40{\"t\":\"call\"}", 16), false},
        {QByteArray("\0\0", 2), false},
    };
    for (const Case& test : cases) {
        const std::optional<RoomService::CallHead> plain = RoomService::ReadPlainCall(test.bytes);
        EXPECT_EQ(plain.has_value(), test.isPlain) << test.bytes.toStdString();
        if (!plain)
            continue;
        const std::optional<RoomFrame> read = RoomFrame::Decode(test.bytes);
        ASSERT_TRUE(read) << test.bytes.toStdString();
        EXPECT_EQ(read->Type(), "call");
        EXPECT_EQ(*plain, RoomService::CallHeadOf(read->head)) << test.bytes.toStdString();
    }
}

} // namespace
