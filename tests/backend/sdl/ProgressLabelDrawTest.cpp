// A progress bar's words in a real window: every stroke of them stands out from what lies under
// it, on the bare track, on the fill, and where the end of the fill cuts through them, for a
// light fill and a dark one, at both interface scales. Read back from the frame: the pixels
// the words cover on the bare track must differ clearly, at every fill, from the same bar drawn
// without words.
#include <string>
#include <vector>

#include "TestResources.h"
#include "WindowFixture.h"
#include "ui/ControlElements.h"
#include "ui/Dialog.h"
#include "ui/DialogInstance.h"
#include "ui/UserInterface.h"

namespace {

using namespace WindowTest;

int32 Brightness(uint32 p) { return int32(Red(p) * 299 + Green(p) * 587 + Blue(p) * 114) / 1000; }

class ProgressLabelDraw : public ::testing::Test {
protected:
    void SetUp() override {
        REQUIRE_WINDOW();
        ui.SetScreenSize(Width, Height);
        auto* resource = TestResources::Load<UI::Dialog>("ui/look.rsc");
        ASSERT_NE(resource, nullptr);
        window = new UI::DialogInstance(&ui, resource);
        ui.AddDialog(window);
        ui.Update(0.0f);
        bar = window->FindElement<UI::ProgressElement>("progressStock");
        ASSERT_NE(bar, nullptr);
    }
    // The bar at a fill, with its words or without, read back.
    std::vector<uint32> Drawn(float value, bool words) {
        bar->SetValue(value);
        bar->SetParameter(0, words ? "888" : "");
        bar->SetText(UI::String(System::String(words ? "Stored {0}" : "")));
        ui.Update(0.0f);
        BeginFrame();
        ui.Draw(Video::Device::Get().GetContext());
        return ReadFrame();
    }
    static uint32 At(const std::vector<uint32>& frame, int32 x, int32 y) { return frame[size_t(y) * Width + size_t(x)]; }

    UI::UserInterface ui;
    UI::DialogInstance* window = nullptr;
    UI::ProgressElement* bar = nullptr;
};

TEST_F(ProgressLabelDraw, TheWordsStandOutFromTheFillAndTheTrackAlike) {
    struct Fill {
        uint32 color;
        const char* name;
    };
    for (const Fill fill : {Fill{0xFFFFFFFFu, "white fill"}, Fill{0xFFF0E080u, "pale fill"}, Fill{0xFF2A4A8Au, "dark fill"}}) {
        for (const float scale : {1.0f, 1.5f}) {
            SCOPED_TRACE(std::string(fill.name) + ", scale " + std::to_string(scale));
            ui.SetScale(scale);
            bar->SetColor(System::Color(fill.color));
            ui.Update(0.0f);
            const UI::Rect r = bar->GetScreenRect();
            ASSERT_LE(r.x + r.width, Width);
            ASSERT_LE(r.y + r.height, Height);
            // Where the strokes lie: the pixels the words brighten well on the bare track.
            const std::vector<uint32> plain = Drawn(0.0f, false), written = Drawn(0.0f, true);
            std::vector<std::pair<int32, int32>> strokes;
            for (int32 y = r.y + 1; y < r.y + r.height - 1; ++y)
                for (int32 x = r.x + 1; x < r.x + r.width - 1; ++x)
                    if (Brightness(At(written, x, y)) - Brightness(At(plain, x, y)) > 150) strokes.emplace_back(x, y);
            ASSERT_GT(strokes.size(), 30u) << "the words show on the track";
            int32 left = r.x + r.width, right = r.x;
            for (const auto& [x, y] : strokes) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
            // Filled to the middle of the words, and wholly.
            const float middle = float((left + right) / 2 - r.x) / float(r.width);
            for (const float value : {middle, 1.0f}) {
                SCOPED_TRACE("filled to " + std::to_string(value));
                const std::vector<uint32> under = Drawn(value, false), over = Drawn(value, true);
                int32 clear = 0, onFill = 0, clearOnFill = 0;
                const int32 fillEnd = r.x + int32(float(r.width) * value);
                for (const auto& [x, y] : strokes) {
                    const bool distinct = std::abs(Brightness(At(over, x, y)) - Brightness(At(under, x, y))) >= 80;
                    clear += distinct;
                    if (x < fillEnd) {
                        ++onFill;
                        clearOnFill += distinct;
                    }
                }
                ASSERT_GT(onFill, 10) << "some of the words lie on the fill";
                EXPECT_GE(clearOnFill * 100, onFill * 90) << clearOnFill << " of " << onFill << " stroke pixels on the fill";
                EXPECT_GE(clear * 100, int32(strokes.size()) * 90) << clear << " of " << strokes.size() << " stroke pixels";
            }
        }
    }
}

}  // namespace
