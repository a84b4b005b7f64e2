#pragma once
// Interim music player until the session data classes land (replaced on merge).
class MusicList;
class MusicPlayer {
public:
    explicit MusicPlayer(MusicList* list) : m_list(list) {}
    void Update() {}
private:
    MusicList* m_list;
};
