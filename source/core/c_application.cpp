/*
 * Runs the program from configuration to shutdown. run loads the settings, startUp makes the parts
 * one by one, mainLoop repeats until an exit is requested or present returns false, and shutDown
 * releases the parts. The derived game joins in through setup, frame and shutdown. Window messages
 * arrive in WinProc, which reaches the application through the global mainApp and changes only its
 * exit and pause state. That state is read by the loop, so an exit lets the current pass finish.
 */
#include "core/c_application.h"

#include "audio/a_audioCore.h"
#include "core/c_config.h"
#include "core/c_logger.h"
#include "core/c_main.h"
#include "core/c_random.h"
#include "platform/pf_singleInstance.h"
#include "platform/pf_termination.h"
#include "platform/pf_testSeams.h"

#include <cstdio>
#include <vector>

c_application::c_application()
    : m_instance(nullptr), m_running(false), m_paused(false), m_instanceGuard(nullptr), m_exitRequested(false),
      m_failed(false), m_framesRun(0)
{
    m_display.setWindowProcedure(&WinProc);
    m_display.setBackgroundHandler([] {
        // mainApp may still be null when the window reports, hence the test.
        if (mainApp)
            mainApp->pause(true);
    });
}

c_application::~c_application()
{
    // After a completed run these have been released once already, so each of the three calls must
    // bear being repeated.
    m_inputCore.destroy();
    m_inputState.shutdown();
    m_timer.shutdown();
}

void c_application::run(void* instance)
{
    if (m_running)
    {
        LOG_ERROR("Application cannot be ran twice.");
        return;
    }
    m_running = true;
    m_instance = instance;
    m_exitRequested = false;
    m_failed = false;

    LOG_DEBUG("Loading global configuration.");
    // 0 is a failure, 1 means play, and 2 means end quietly without counting as failed.
    int config = setupGlobalConfig();
    if (config == 0)
    {
        LOG_ERROR("Failed to setup the global configuration log.");
        m_failed = true;
        return;
    }
    // The profiler was started instead; nothing else was made.
    if (config == 2)
        return;

    // Ended while a box of the configuration step was up: nothing more starts,
    // the shutdown still writes the settings.
    if (!pf_terminationRequested())
    {
        if (startUp())
            mainLoop();
        else
            m_failed = true;
    }
    // Runs after a failed startUp too, so each step in it must cope with parts that were never
    // made.
    shutDown();
    m_running = false;
}

// The order matters: the random numbers take the timer, the input core takes the display, and the
// game's own setup comes last, when everything it may use is there. The first failure ends the
// sequence.
bool c_application::startUp()
{
    LOG_DEBUG("Creating the display.");
    if (stepFailed(pf_startupDisplay, m_display.create("Ostvallenmir", getConfigBool("windowed"), getConfigInt("displayWidth"),
                                       getConfigInt("displayHeight"), getConfigInt("displayBPP"), m_instance)))
    {
        LOG_ERROR("Failed to create the display.");
        return false;
    }
    LOG_DEBUG("Creating the game timer.");
    if (stepFailed(pf_startupTimer, m_timer.setup()))
    {
        LOG_ERROR("Failed to setup the game timer.");
        return false;
    }
    LOG_DEBUG("Initializing random number generator.");
    if (stepFailed(pf_startupRandom, setupRandom(&m_timer)))
    {
        LOG_ERROR("Failed to initialize the random number generator.");
        return false;
    }
    LOG_DEBUG("Creating input core.");
    if (stepFailed(pf_startupInputCore, m_inputCore.create(&m_display, getConfigFloat("mouseSensitivity"), &m_inputState)))
    {
        LOG_ERROR("Failed to create the input core.");
        return false;
    }
    LOG_DEBUG("Creating input state manager.");
    if (stepFailed(pf_startupInputState, m_inputState.initialize()))
    {
        LOG_ERROR("Failed to initialize input state manager.");
        return false;
    }
    LOG_DEBUG("Setting up audio core.");
    if (stepFailed(pf_startupAudio, setupAudioCore(getConfigFloat("unitsPerMeter"))))
    {
        LOG_ERROR("Failed to setup audio core.");
        return false;
    }
    LOG_DEBUG("Setting up game.");
    if (stepFailed(pf_startupGame, setup()))
    {
        LOG_ERROR("Failed to setup game.");
        return false;
    }
    return true;
}

// A test's seams may fail a step that worked, to see the shutdown after it.
bool c_application::stepFailed(pf_startupStep step, bool ok) const
{
    pf_testSeams* seams = pf_installedTestSeams();
    return !ok || (seams && seams->failingStartupStep() == step);
}

void c_application::mainLoop()
{
    bool running = !m_exitRequested && m_display.present();
    while (running)
    {
        // A pause skips only the game's frame; sound, timer, input and the picture go on.
        if (!m_paused)
            frame();
        updateAudioCore();
        m_timer.frame();
        // Poll now, so the next frame sees the input of this pass.
        m_inputState.clearEvents();
        m_inputCore.update();
        if (m_instanceGuard && m_instanceGuard->takeRaiseRequest() && m_display.getWindow())
        {
            LOG_DEBUG("Another instance asked to raise the window.");
            pf_restoreAndRaiseWindow(m_display.getWindow());
        }
        countFrame();
        // An exit asked for in this pass ends the loop here.
        running = !m_exitRequested && m_display.present();
    }
}

// A test's seams may end the run after a number of passes and take the
// last picture.
void c_application::countFrame()
{
    pf_testSeams* seams = pf_installedTestSeams();
    unsigned limit = seams ? seams->frameLimit() : 0;
    // A limit of 0 means no limit. With a limit of 3, passes 1 and 2 return here and the third
    // takes the picture and exits. Paused passes count as well.
    if (limit == 0 || ++m_framesRun != limit)
        return;
    std::string capture = seams->captureFile();
    if (!capture.empty())
        captureBackBuffer(capture);
    exit();
}

void c_application::captureBackBuffer(const std::string& path)
{
    pf_device* device = m_display.getDevice();
    pf_texture* backBuffer = nullptr;
    if (!device || pf_failed(device->getBackBuffer(&backBuffer)))
        return;
    std::vector<uint8_t> rgba;
    // The outcome is kept rather than returned at once, so that the back buffer is released either
    // way.
    bool read = !pf_failed(device->readPixels(backBuffer, rgba));
    int width = pf_textureWidth(backBuffer), height = pf_textureHeight(backBuffer);
    device->releaseTexture(backBuffer);
    // Four bytes per pixel: 800 by 600 must give 1,920,000, or the loop below would write a
    // picture that does not fit its header.
    if (!read || rgba.size() != static_cast<size_t>(width) * height * 4)
        return;
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return;
    // A binary PPM header. PPM has no alpha, so the loop steps four bytes and writes three.
    std::fprintf(file, "P6\n%d %d\n255\n", width, height);
    for (size_t i = 0; i < rgba.size(); i += 4)
        std::fwrite(&rgba[i], 1, 3, file);
    std::fclose(file);
}

void c_application::shutDown()
{
    LOG_DEBUG("Shutting down game.");
    // This is the game's virtual hook, not the shutDown it is called from; the names differ only
    // in case. It goes first, while audio, input and display still exist for it.
    shutdown();
    LOG_DEBUG("Shutting down audio core.");
    shutdownAudioCore();
    LOG_DEBUG("Shutting down input state manager.");
    m_inputState.shutdown();
    LOG_DEBUG("Shutting down input core.");
    m_inputCore.destroy();
    // The random numbers hold nothing to release.
    LOG_DEBUG("Shutting down random number generator.");
    LOG_DEBUG("Shutting down timer.");
    m_timer.shutdown();
    LOG_DEBUG("Shutting down display.");
    m_display.destroy();
    LOG_DEBUG("Shutting down global configuration.");
    // Last, because it writes the settings out and then clears them, and the steps above still
    // read some: shutdownAudioCore tests "audioEnabled".
    shutdownGlobalConfig();
}

void c_application::exit()
{
    LOG_DEBUG("Exiting. Calling PostQuitMessage.");
    // The main loop tests this flag before present, so no further picture is shown. Calling exit
    // again only posts another quit message.
    m_exitRequested = true;
    pf_postQuitMessage();
}

void c_application::exitWithFailure()
{
    m_failed = true;
    exit();
}

void c_application::pause(bool pause)
{
    // Acts only on a change. The background handler and the deactivate message may both ask for a
    // pause, and a second pauseAllSounds would overwrite the saved channel states.
    if (pause && !m_paused)
    {
        LOG_DEBUG("Pausing application.");
        pauseAllSounds();
    }
    else if (!pause && m_paused)
    {
        LOG_DEBUG("Resuming application.");
        resumeAllSounds();
    }
    m_paused = pause;
}

bool c_application::setup()
{
    LOG_DEBUG("Undefined application setup method");
    // A derived class without its own setup therefore fails the start-up.
    return false;
}

void c_application::frame()
{
    LOG_DEBUG("Undefined application frame method");
    // Without an override the first frame ends the run instead of looping with nothing to do.
    exit();
}

void c_application::shutdown()
{
    LOG_DEBUG("Undefined application shutdown method");
}

void WinProc(pf_window* window, pf_messageType type)
{
    switch (type)
    {
    case pf_msgClose:
        LOG_DEBUG("WM_SYSCOMMAND - SC_CLOSE message received.");
        if (mainApp)
            mainApp->exit();
        else
            pf_postQuitMessage();
        break;
    case pf_msgDestroy:
        LOG_DEBUG("WM_DESTROY message received.");
        if (mainApp)
            mainApp->exit();
        else
            pf_postQuitMessage();
        break;
    case pf_msgActivate:
        LOG_DEBUG("WM_ACTIVATE message received. Window activated.");
        if (mainApp)
            mainApp->pause(false);
        break;
    case pf_msgDeactivate:
        LOG_DEBUG("WM_ACTIVATE message received. Window going inactive.");
        if (mainApp)
            mainApp->pause(true);
        break;
    default:
        break;
    }
    // Every message goes on to the default handling, including those acted on above.
    pf_defaultWindowProc(window, type);
}
