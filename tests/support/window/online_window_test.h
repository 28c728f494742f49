#pragma once

#include "engine/scenes.h"
#include "online/chat_box.h"
#include "online/multiplayer_menu.h"
#include "support/window/window_test.h"

#include <QElapsedTimer>

#include <functional>

// Whether a line of the chat in view ends so.
inline bool HasChatLine(const QString& p_text)
{
    const MultiplayerChat* chat = MultiplayerChat::instance.Get();
    for (int row = 0; chat && row < chat->lines.Count(); ++row)
        if (chat->lines[row].text.endsWith(p_text))
            return true;
    return false;
}

// A player at the main menu of a device, talking to a real server: the game goes on in virtual time, and the server's
// replies come in real time.
class OnlineWindowTest : public WindowTest {
protected:
    OnlineWindowTest()
    {
        Resize(kTablet);
        Enter(SceneNames::kMainMenu);
        FastForward(1);
    }

    static MultiplayerMenu& Menu() { return *MultiplayerMenu::instance; }

    bool Until(const std::function<bool()>& p_condition, double p_seconds = 30)
    {
        QElapsedTimer clock;
        clock.start();
        while (!p_condition()) {
            if (clock.elapsed() > p_seconds * 1000)
                return false;
            Wait(30);
            FastForward(0.1);
        }
        // What came true is laid out before anyone looks for it.
        FastForward(0.1);
        return true;
    }

    // The player signed in hosts "Japan 1945" by mail for two, on its first side: true once it is among his open
    // games. What the test looks at on the host's tab before a file is chosen comes in between.
    bool HostByMail(const std::function<void()>& p_onTheHostsTab = {})
    {
        Click("multiplayer.tabs.4");
        FastForward(1);
        if (p_onTheHostsTab)
            p_onTheHostsTab();
        Click("file.Japan 1945");
        FastForward(1);
        Click("host.side.0.player");
        Click("host.side.1.player");
        Click("host.side.0.first");
        Click("multiplayer.host");
        return Until([] { return Menu().gameFilter() == "open" && Menu().gameSlots.Count() > 0; });
    }

    void ClearToasts()
    {
        while (IsVisible("toast.close"))
            Click("toast.close");
    }

    // A game that goes on opens where the other player handed it over.
    void StartTurn()
    {
        FastForward(2);
        if (IsVisible("handOver.start"))
            Click("handOver.start");
        if (IsVisible("start.button"))
            Click("start.button");
        FastForward(1);
        if (IsVisible("summary.close"))
            Click("summary.close");
    }
};
