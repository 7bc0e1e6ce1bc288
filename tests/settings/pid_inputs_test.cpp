// What the PID dialog's held codes choose in its lists and what the lists
// hold for a type, without a window. Codes: VI 1, II 2, RR 3, RX 4; the panel
// 0, the potentiometer 5 unless a case says the type lacks them (999).
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "settings/advanced/pid_inputs.h"

using namespace settings::pid_inputs;

namespace {

const Codes codes{1, 2, 3, 4};
const QStringList signalNames{"VI", "II", "RR", "RX"};

TEST(PidInputs, TheHeld0360ChoosesTheFeedbackInput) {
    const struct Case {
        const char* name;
        std::optional<double> raw;
        int flugF360;
        Feedback expected;
    } cases[] = {
        {"absent", std::nullopt, 0, {false, false, false, -1}},
        {"VI", 1.0, 0, {true, false, true, 0}},
        {"RX", 4.0, 0, {true, false, true, 3}},
        {"no input's code", 7.0, 0, {false, false, false, -1}},
        {"0 names none", 0.0, 0, {false, false, false, -1}},
        // The code is a 16-bit word.
        {"a wider raw value", 65538.0, 0, {true, false, true, 1}},
        // A switch: the list keeps its choice, PID on above 0.
        {"switch on", 1.0, 1, {true, true, false, -1}},
        {"switch on at any code", 3.0, 1, {true, true, false, -1}},
        {"switch off", 0.0, 1, {false, true, false, -1}},
    };
    for (const Case& c : cases) {
        const Feedback f = DecodeFeedback(c.raw, c.flugF360, codes);
        EXPECT_EQ(f.pid, c.expected.pid) << c.name;
        EXPECT_EQ(f.keepChoice, c.expected.keepChoice) << c.name;
        EXPECT_EQ(f.named, c.expected.named) << c.name;
        EXPECT_EQ(f.position, c.expected.position) << c.name;
    }
}

TEST(PidInputs, TheHeld0004ChoosesTheSourceAndTheProcessInput) {
    const struct Case {
        const char* name;
        std::optional<double> raw;
        int fmodP, fmodV, sourceCount;
        Process expected;
    } cases[] = {
        {"absent", std::nullopt, 0, 5, 3, {-1, -1, false, false}},
        {"panel", 0.0, 0, 5, 3, {0, -1, false, true}},
        {"potentiometer", 5.0, 0, 5, 3, {1, -1, false, true}},
        {"potentiometer without a panel", 5.0, 999, 5, 2, {0, -1, false, true}},
        {"a terminal", 3.0, 0, 5, 3, {2, 2, true, false}},
        {"a terminal in a list of two", 2.0, 999, 5, 2, {1, 1, true, false}},
        {"a code no input has", 9.0, 0, 5, 3, {2, -1, true, false}},
        // Only the terminal item is left: whatever 0004 holds chooses it.
        {"neither panel nor potentiometer", 3.0, 999, 999, 1, {0, -1, false, false}},
        {"a 16-bit word", 65536.0 + 5, 0, 5, 3, {1, -1, false, true}},
    };
    for (const Case& c : cases) {
        const Process p = DecodeProcess(c.raw, c.fmodP, c.fmodV, c.sourceCount, codes);
        EXPECT_EQ(p.sourceItem, c.expected.sourceItem) << c.name;
        EXPECT_EQ(p.position, c.expected.position) << c.name;
        EXPECT_EQ(p.terminal, c.expected.terminal) << c.name;
        EXPECT_EQ(p.held, c.expected.held) << c.name;
    }
}

// The source list applied as the dialog applies it: the removals from the list
// as it stands after the one before.
QStringList applied(const SourceList& s, QStringList items, bool parallel) {
    for (int n = 0; n < int(s.removed.size()); ++n)
        if (!parallel || n < s.parallel) items.removeAt(s.removed[size_t(n)]);
    return items;
}

TEST(PidInputs, TheSourceListLosesWhatTheTypeLacksAndKeepsTheTerminalsIndex) {
    const QStringList full{"panel", "pot", "terminal"};
    const struct Case {
        const char* name;
        int fmodP, fmodV;
        bool terminal;
        QStringList list, captions;
        int terminalItem;
    } cases[] = {
        {"everything", 0, 5, true, full, full, 2},
        {"no panel", 999, 5, true, {"pot", "terminal"}, {"pot", "terminal"}, 1},
        {"no potentiometer", 0, 999, true, {"panel", "terminal"}, {"panel", "terminal"}, 1},
        {"only the terminal", 999, 999, true, {"terminal"}, {"terminal"}, 0},
        // Without PID from a terminal only the list loses it; its index stays.
        {"no terminal", 0, 5, false, {"panel", "pot"}, full, 2},
        {"nothing left", 999, 999, false, {}, {"terminal"}, 0},
    };
    for (const Case& c : cases) {
        const SourceList s = SourceItems(3, c.fmodP, c.fmodV, c.terminal);
        EXPECT_EQ(applied(s, full, false), c.list) << c.name;
        EXPECT_EQ(applied(s, full, true), c.captions) << c.name;
        EXPECT_EQ(s.terminalItem, c.terminalItem) << c.name;
    }
}

TEST(PidInputs, TheInputListsLeaveTheReservedAndTheUncodedInputs) {
    const struct Case {
        const char* name;
        int reserved;
        Codes codes;
        bool feedbackByCode;
        QStringList process, feedback;
    } cases[] = {
        {"all", -1, codes, true, signalNames, signalNames},
        {"VI reserved", 0, codes, true, {"VI"}, {"II", "RR", "RX"}},
        {"RX reserved", 3, codes, true, {"RX"}, {"VI", "II", "RR"}},
        {"a reserve past the list", 4, codes, true, signalNames, signalNames},
        {"RX without a code", -1, {1, 2, 3, 999}, true, {"VI", "II", "RR"}, {"VI", "II", "RR"}},
        // 0360 a switch: the feedback input's code is never written.
        {"RX without a code, 0360 a switch", -1, {1, 2, 3, 999}, false, {"VI", "II", "RR"}, signalNames},
        {"the reserved input without a code", 1, {1, 999, 3, 4}, true, {}, {"VI", "RR", "RX"}},
    };
    for (const Case& c : cases) {
        const Lists l = InputLists(signalNames, c.reserved, c.codes, c.feedbackByCode);
        EXPECT_EQ(l.process, c.process) << c.name;
        EXPECT_EQ(l.feedback, c.feedback) << c.name;
    }
}

TEST(PidInputs, AnInputsModeKindFollowsItsPositionAndTheTerminalsNames) {
    // Set's kind: VI is the I-type terminal's unless one terminal is both.
    EXPECT_EQ(ModeKind(0, false), "II");
    EXPECT_EQ(ModeKind(0, true), "VI");
    EXPECT_EQ(ModeKind(1, false), "II");
    EXPECT_EQ(ModeKind(2, true), "VI");
    EXPECT_EQ(ModeKind(3, false), "");
    EXPECT_EQ(ModeKind(-1, false), "");
    // The colour's kind: by the names the list's text carries.
    const struct Case {
        const char* text;
        int position;
        const char *iName, *vName, *kind;
    } cases[] = {
        {"VI (VIA)", 0, "VIA", "VIB", "II"},
        {"VI (VIA)", 0, "VIA", "VIA", "VI"},
        {"II (VIA)", 1, "VIA", "VIA", "II"},
        {"RR (VIB)", 2, "VIA", "VIB", "VI"},
        {"RX", 3, "VIA", "VIB", ""},
        // A type without the terminal names none.
        {"VI", 0, "", "", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(ShownKind(c.text, c.position, c.iName, c.vName), c.kind) << c.text;
}

}  // namespace
