// Layout and draw-list building of a full game interface: the toolbar, an entity window with a
// 60-row table, the town hall's graph of 38 series over 10 years, and the status bar. Each
// frame changes the numbers (as the windows' refresh does), lays everything out and builds the
// draw list. Allocations in the steady state are counted and reported.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "ui/ContainerElements.h"
#include "ui/ControlElements.h"
#include "ui/DialogInstance.h"
#include "ui/GraphElement.h"
#include "ui/NumberElement.h"
#include "ui/RadioElement.h"
#include "ui/SpinnerElement.h"
#include "ui/TextElements.h"
#include "ui/UserInterface.h"

namespace {
std::atomic<int64> g_allocations{0};
}  // namespace

// Counting replacements of the global allocation functions; malloc and free pair up below.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }

namespace {

UI::TextElement* Text(const char* text) {
    auto* e = new UI::TextElement();
    e->SetText(UI::String(text));
    return e;
}

UI::GroupElement* Group(UI::Arrange arrange, int32 spacing) {
    auto* g = new UI::GroupElement();
    g->SetArrange(arrange, spacing);
    return g;
}

struct Interface {
    UI::UserInterface ui;
    std::vector<UI::NumberElement*> numbers;
    std::vector<UI::ProgressElement*> bars;
    UI::GraphElement* graph = nullptr;

    UI::DialogInstance* Window(UI::Element* content, UI::Align x, UI::Align y) {
        auto* dialog = new UI::DialogInstance(&ui, nullptr);
        dialog->GetRoot()->SetAlign(x, y);
        dialog->GetRoot()->AddChild(content);
        ui.AddDialog(dialog);
        return dialog;
    }

    Interface() {
        // Toolbar: a radio set of tool buttons and a few plain ones.
        auto* radio = new UI::RadioElement();
        radio->SetArrange(UI::Arrange::Row, 2);
        for (int32 i = 0; i < 14; ++i) {
            auto* tool = new UI::CheckElement();
            tool->SetFixedSize(40, 40);
            tool->SetText(UI::String("T"));
            radio->AddChild(tool);
        }
        for (int32 i = 0; i < 6; ++i) {
            auto* button = new UI::ButtonElement();
            button->SetFixedSize(40, 40);
            button->SetText(UI::String("B"));
            radio->AddChild(button);
        }
        radio->FindCheckBoxes();
        Window(radio, UI::Align::Center, UI::Align::End);

        // Entity window: title, then a 60-row table of label, two numbers, a spinner and a bar.
        auto* column = Group(UI::Arrange::Column, 4);
        column->AddChild(Text("Granary of Oakford"));
        auto* table = new UI::TableElement();
        table->SetSize(60, 5);
        for (int32 r = 0; r < 60; ++r) {
            auto* label = new UI::LabelElement();
            label->SetText(UI::String("Goods"));
            table->SetChild(label, r, 0);
            for (int32 c = 1; c <= 2; ++c) {
                auto* n = new UI::NumberElement();
                numbers.push_back(n);
                table->SetChild(n, r, c);
            }
            auto* spinner = new UI::SpinnerElement();
            spinner->SetRange(0, 999);
            table->SetChild(spinner, r, 3);
            auto* bar = new UI::ProgressElement();
            bar->SetMaximum(1.0f);
            bars.push_back(bar);
            table->SetChild(bar, r, 4);
        }
        auto* view = new UI::ContainerElement();
        view->SetFixedSize(420, 400);
        view->AddChild(table);
        column->AddChild(view);
        Window(column, UI::Align::Start, UI::Align::Start)->SetUpperLeft(20, 60, false);

        // Town hall graph: 38 series of ten years of monthly samples.
        auto* graphs = Group(UI::Arrange::Column, 2);
        graph = new UI::GraphElement();
        graph->SetFixedSize(600, 300);
        graph->SetDivisions(9);
        graph->SetMaximum(1000.0f);
        for (int32 s = 0; s < 38; ++s) {
            graph->AddGraph(0xFF000000u | uint32(s * 0x061F2B));
            for (int32 p = 0; p < 120; ++p) graph->AddGraphPoint(float((s * 37 + p * 11) % 1000));
        }
        graphs->AddChild(graph);
        for (int32 i = 0; i < 5; ++i) {
            auto* n = new UI::NumberElement();
            numbers.push_back(n);
            graphs->AddChild(n);
        }
        Window(graphs, UI::Align::End, UI::Align::Start);

        // Status bar: icons with counts, the date and a rating.
        auto* status = new UI::RibbonElement();
        status->SetArrange(UI::Arrange::Row, 6);
        for (int32 i = 0; i < 12; ++i) {
            status->AddChild(Text("Pop"));
            auto* n = new UI::NumberElement();
            numbers.push_back(n);
            status->AddChild(n);
        }
        status->AddChild(Text("Spring, year 12"));
        Window(status, UI::Align::Start, UI::Align::Start);
        ui.Update(0.0f);
    }

    void Frame(int32 frame) {
        // What the windows' refresh does each frame: new values, a new layout.
        for (size_t i = 0; i < numbers.size(); ++i) numbers[i]->SetValue(int32((frame * 7 + i * 13) % 5000));
        for (size_t i = 0; i < bars.size(); ++i) bars[i]->SetValue(float((frame + i) % 100) / 100.0f);
        ui.UpdateLayout();
        ui.Draw(nullptr);
    }
};

void BM_InterfaceLayoutAndDraw(benchmark::State& state) {
    Interface face;
    int32 frame = 0;
    for (int32 i = 0; i < 20; ++i) face.Frame(frame++);   // storage grows to its steady size
    int64 before = g_allocations.load();
    int64 frames = 0;
    for (auto _ : state) {
        face.Frame(frame++);
        benchmark::DoNotOptimize(face.ui.GetDrawList().GetCount());
        ++frames;
    }
    state.counters["allocs_per_frame"] = double(g_allocations.load() - before) / double(std::max<int64>(1, frames));
    state.counters["draw_items"] = face.ui.GetDrawList().GetCount();
}
BENCHMARK(BM_InterfaceLayoutAndDraw)->Unit(benchmark::kMicrosecond);

// A headless frame in which the panels set the values they already show: nothing is drawn and
// nothing changed. Argument 1 lays out anyway, as every frame did before layouts were kept.
void BM_InterfaceQuietFrame(benchmark::State& state) {
    Interface face;
    face.Frame(0);
    face.ui.Update(0.0f);
    const bool force = state.range(0) != 0;
    for (auto _ : state) {
        for (size_t i = 0; i < face.numbers.size(); ++i) face.numbers[i]->SetValue(int32((i * 13) % 5000));
        face.ui.Update(1.0f / 60.0f);
        if (force) face.ui.ForceLayout();
        benchmark::DoNotOptimize(face.ui.GetLayoutCount());
    }
}
BENCHMARK(BM_InterfaceQuietFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
