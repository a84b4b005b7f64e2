// The new-town window offers another town at each start of the program: its name and seed come
// from a generator seeded when the program starts, not from the process-wide sequence, which
// begins alike in every process.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>

#include "../session/SessionFixture.h"
#include "game/ui/frontend/MessageDialog.h"
#include "game/ui/frontend/NewGameDialog.h"
#include "ui/NumberEditElement.h"
#include "ui/TextElements.h"
#include "ui/UserInterface.h"

namespace {

class NewTownOffer : public SessionTest::EngineFixture {
protected:
    const char* DataFolder() const override { return "../../data"; }
};

// Run alone by the test below, each time in a program of its own: prints the town the window
// offers as it opens.
TEST_F(NewTownOffer, DISABLED_PrintsTheOffer) {
    UI::UserInterface ui;
    auto* window = new NewGameDialog(&ui, LoadDialogResource("Dialog/NewGame.rsc"), nullptr);
    ui.AddDialog(window);
    ui.Update(0.0f);
    auto* name = window->FindElement<UI::EditElement>("editName");
    auto* seed = window->FindElement<UI::NumberEditElement>("editSeed");
    ASSERT_TRUE(name && seed);
    ASSERT_FALSE(name->GetText().IsEmpty());
    std::cout << "offer: " << name->GetText().c_str() << " " << seed->GetValue() << "\n";
}

std::string OfferOfAProgramStart() {
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::string command =
        "'" + self + "' --gtest_also_run_disabled_tests --gtest_filter=NewTownOffer.DISABLED_PrintsTheOffer 2>&1";
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[256];
        while (fgets(buffer, sizeof buffer, pipe)) out += buffer;
        if (pclose(pipe) != 0) return "failed: " + out;
    }
    const size_t at = out.find("offer: ");
    return at == std::string::npos ? "no offer: " + out : out.substr(at, out.find('\n', at) - at);
}

TEST(NewTownOfferProgram, TwoStartsOfTheProgramOfferTwoTowns) {
    const std::string first = OfferOfAProgramStart();
    const std::string second = OfferOfAProgramStart();
    ASSERT_EQ(first.rfind("offer: ", 0), 0u) << first;
    ASSERT_EQ(second.rfind("offer: ", 0), 0u) << second;
    EXPECT_NE(first, second);
}

}  // namespace
