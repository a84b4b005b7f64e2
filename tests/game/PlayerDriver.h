#pragma once
// A scripted hand for the running game: it points at map cells through the real camera, presses
// and releases the mouse and named inputs on the headless backend, clicks toolbar buttons by name
// and runs frames, so tests reach the tools, the toolbar and the windows as a player does, never by
// calling the operation a click would reach.
//
// Use it from a test on SessionTest::EngineFixture:
//     PlayerDriver hand(m_backend, game);
//     hand.PointAtCell(40, 52);
//     hand.Click();                       // press, a frame, release, a frame
//     hand.Press("StructureRight");       // a named input for one frame
//     hand.ClickButton("Toolbar_BuildCottage");   // a toolbar button: its resource path as a name
//     hand.Frames(60, 10);                // 60 frames at speed 10
#include <gtest/gtest.h>

#include <string>

#include "backend/headless/HeadlessBackend.h"
#include "engine/MainLoop.h"
#include "game/session/GameCamera.h"
#include "game/session/GameLoop.h"
#include "game/session/GlobalData.h"
#include "game/session/Player.h"
#include "game/world/Map.h"
#include "input/Configuration.h"
#include "input/KeyMap.h"
#include "math/Vector2.h"
#include "object/ExternalFactory.h"
#include "ui/UserInterface.h"
#include "video/Device.h"

namespace SessionTest {

// A new town of the river-trade start on the game's own content (citizens, a stocked storehouse,
// a river): the fixture's data folder must be the content ("../../data").
inline GameStart RiverTradeStart(int32 seed) {
    GameStart start;
    start.seed = seed;
    start.townName = "Brackenford";
    auto* factory = Object::ExternalFactory::_singleton;
    start.terrainGenerator = factory->FindOrLoad(System::String("Game/Terrain/Meadows.rsc"));
    start.climateGenerator = factory->FindOrLoad(System::String("Game/Climate/Temperate.rsc"));
    start.mapGenerator = factory->FindOrLoad(System::String("Game/StartCondition/RiverTrade.rsc"));
    return start;
}

class PlayerDriver {
public:
    // Registers the game's named inputs when the program has not (a fixture without the global
    // record's load).
    PlayerDriver(Headless::HeadlessBackend& backend, GameLoop& game) : m_backend(backend), m_game(game) {
        if (Input::Configuration::Get()->GetKeyMap().FindId(System::String("MouseLeft")) < 0) RegisterInputBindings();
    }

    GameLoop& Game() { return m_game; }
    Player& GetPlayer() { return *m_game.GetPlayer(); }

    // One frame of 1/60 s as the main loop runs it: the devices are read, then the game updates.
    void Frame() {
        if (Input::Configuration* input = Input::Configuration::Get()) input->GetDevice().Update();
        m_game.Update(Engine::MainLoop::FixedStep);
    }
    // Frames at a game speed (the speed stays set afterwards).
    void Frames(int32 count, int32 speed = 0) {
        if (speed > 0) m_game.GetPlayer()->gameSpeed = speed;
        for (int32 i = 0; i < count; ++i) Frame();
    }

    // Where the centre of a cell shows on the screen, in pixels; false when it is behind the camera.
    bool CellToScreen(int32 column, int32 row, Math::Vector2& screen) {
        Map& map = *m_game.GetMap();
        m_game.GetCamera()->UpdateTransform();
        return m_game.GetCamera()->WorldToScreen(map.GetCellSurfacePoint(column, row), screen);
    }
    // Moves the pointer onto the centre of the cell; false when the cell is not on the screen.
    bool PointAtCell(int32 column, int32 row) {
        Math::Vector2 p;
        if (!CellToScreen(column, row, p)) return false;
        const Video::Device& video = Video::Device::Get();
        if (p.x < 0 || p.y < 0 || p.x >= float(video.GetWidth()) || p.y >= float(video.GetHeight())) return false;
        PointAt(p.x, p.y);
        return true;
    }
    void PointAt(float x, float y) { m_backend.SetMousePosition(x, y); }
    // Centres the camera's look-at point on the cell, so that it and its neighbours are in view.
    void LookAtCell(int32 column, int32 row) {
        Math::Vector3 p = m_game.GetMap()->GetCellSurfacePoint(column, row);
        p.z = 0.0f;
        m_game.GetCamera()->SetLookAt(p);
        m_game.GetCamera()->UpdateTransform();
    }

    void SetInput(const char* name, bool down) {
        const int32 id = Id(name);
        const Input::KeyMap& keys = Input::Configuration::Get()->GetKeyMap();
        const int32 device = keys.GetDeviceForId(id, 0), code = keys.GetInputForId(id, 0);
        ASSERT_GE(code, 0) << name << " is not bound";
        if (device == 2) m_backend.SetMouseButton(code, down);
        else m_backend.SetKey(code, down);
    }
    // A named input down for one frame, then up for one.
    void Press(const char* name) {
        SetInput(name, true);
        Frame();
        SetInput(name, false);
        Frame();
    }
    void MouseDown() { SetInput("MouseLeft", true); }
    void MouseUp() { SetInput("MouseLeft", false); }
    // Press, a frame, release, a frame: one click where the pointer is.
    void Click() { Press("MouseLeft"); }
    void RightClick() { Press("MouseRight"); }
    bool ClickCell(int32 column, int32 row) {
        if (!PointAtCell(column, row)) return false;
        Frame();   // the tool sees the pointer there before the press
        Click();
        return true;
    }
    // Press on one cell, move to the other over frames, release there.
    bool Drag(int32 c0, int32 r0, int32 c1, int32 r1, int32 frames = 4) {
        if (!PointAtCell(c0, r0)) return false;
        Frame();
        MouseDown();
        Frame();
        for (int32 i = 1; i <= frames; ++i) {
            const int32 c = c0 + (c1 - c0) * i / frames, r = r0 + (r1 - r0) * i / frames;
            if (!PointAtCell(c, r)) return false;
            Frame();
        }
        MouseUp();
        Frame();
        return true;
    }
    void Wheel(float steps) { m_backend.AddWheel(steps); }

    // A toolbar button (or any open element) by its name, as a click of the player's.
    bool ClickButton(const std::string& name) {
        UI::UserInterface* ui = m_game.GetUserInterface();
        const bool clicked = ui && ui->Click(System::String(name.c_str()));
        Frame();
        return clicked;
    }

    static int32 Id(const char* name) {
        const int32 id = Input::Configuration::Get()->GetKeyMap().FindId(System::String(name));
        EXPECT_GE(id, 0) << name;
        return id;
    }

private:
    Headless::HeadlessBackend& m_backend;
    GameLoop& m_game;
};

}  // namespace SessionTest
