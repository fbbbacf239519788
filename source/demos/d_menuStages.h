#pragma once

// The main menu's stage machine: the stage on show, the one a transition
// brings in, how each of them moves and fades, and for how long. A change of
// stage is never instant: both stages run until the transition's time is up.
class d_menuStages
{
public:
    enum stage
    {
        stageSplash1 = 0,
        stageSplash2 = 1,
        stageTitle = 2,
        stageMain = 3,
        stageConfig = 4,
        stageCredits = 5,
        stageBlack = 6,
        stageLoading = 7,
        stageRunAway = 8,
        stageGraphics = 9,
        stageInput = 10,
        stageAudio = 11,
        stageDifficulty = 12,
        stageCount = 13
    };

    // Where and how opaque a transition draws one stage's picture.
    struct quadPlacement
    {
        float x, y, width, height, alpha;
    };

    d_menuStages();

    // The quad of a stage going out (incoming false) or coming in by this
    // transition type at t (0 to 1); false for a type that draws nothing.
    static bool transitionQuad(int type, bool incoming, float t, quadPlacement& out);

    // Shows this stage alone, with no transition running.
    void show(int stage);
    // Starts the transition to next at now; now is also next's entry time.
    void change(int next, int incomingType, int outgoingType, int duration, unsigned now);
    // Once the transition's time is up at now, the next stage becomes the
    // current one; true in that frame.
    bool settle(unsigned now);

    bool inTransition() const { return m_next != m_current; }
    int current() const { return m_current; }
    int next() const { return m_next; }
    int incomingType() const { return m_incomingType; }
    int outgoingType() const { return m_outgoingType; }
    int duration() const { return m_duration; }
    // How far the transition has run at now: 0 at its start, 1 at its end
    // (not held to that range).
    float progress(unsigned now) const;
    // When the stage was last entered; for a stage that came in by a
    // transition, when that transition started.
    unsigned enteredAt(int stage) const;

private:
    int m_current;
    int m_next;
    int m_incomingType;
    int m_outgoingType;
    int m_duration;
    unsigned m_start;
    unsigned m_entered[stageCount];
};
