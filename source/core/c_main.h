#pragma once

#include <memory>
#include <vector>

#include "core/c_application.h"
#include "core/c_string.h"

class d_baseDemo;
class g_renderSystem;

// The game object: creates every demo once, keeps them in a fixed list for
// the whole run and switches the current one by name between two frames. At
// the run's end it shuts down every demo still set up and deletes the demos
// it made.
class c_main : public c_application
{
public:
    // Makes the demos in set-up, once the display exists, and hands them
    // over; false when one could not be made. The entry point passes the
    // game's list, which sits above this layer.
    using demoMaker = bool (*)(std::vector<std::unique_ptr<d_baseDemo>>& demos);
    explicit c_main(demoMaker makeDemos);
    // Runs with these demos instead (tests); they stay the caller's.
    explicit c_main(const std::vector<d_baseDemo*>& demos);
    ~c_main() override;

    bool setup() override;
    void frame() override;
    void shutdown() override;

    // Only records the name; the switch happens at the next frame, and the
    // last request before it wins.
    void changeDemo(const char* name);

    d_baseDemo* getCurrentDemo() const { return m_currentDemo; }

private:
    bool createDemos();
    d_baseDemo* findDemo(const char* name) const;
    void dropUnknownDemo();
    void deleteDemos();

    g_renderSystem* m_renderSystem;
    // The list searched by name: the made demos or the handed-in ones.
    std::vector<d_baseDemo*> m_demos;
    std::vector<std::unique_ptr<d_baseDemo>> m_madeDemos;
    d_baseDemo* m_currentDemo;
    // The demo an unknown name left behind, still set up until the shutdown.
    d_baseDemo* m_droppedDemo;
    c_string m_pendingName;
    std::vector<d_baseDemo*> m_givenDemos;
    demoMaker m_makeDemos;
};

// The one game object; set by the entry point, null again once it is deleted.
extern c_main* mainApp;
