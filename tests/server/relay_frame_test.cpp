#include "server/rooms.h"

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

} // namespace
