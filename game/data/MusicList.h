#pragma once
// The game's music tracks, each with the months and the range of the town's mood in which it
// may play.
//
//   MusicList {
//       tracks = [
//           { lowestMood = 0.0  highestMood = 0.5  firstMonth = 0  lastMonth = 11  sound = ref "Audio/Music/Dusk.rsc" }
//           { lowestMood = 0.5  highestMood = 1.0  firstMonth = 3  lastMonth = 8   sound = ref "Audio/Music/Fair.rsc" }
//       ]
//   }
#include "collection/Array.h"
#include "object/External.h"
#include "object/ExternalPtr.h"

namespace Audio { class SoundEffect; }

struct MusicTrack {
    Object::ExternalPtr<Audio::SoundEffect> sound;
    float lowestMood = 0.0f;
    float highestMood = 1.0f;
    int32 firstMonth = 0;
    int32 lastMonth = 11;

    // Both bounds inclusive; a first month after the last never matches (no wrap over the year).
    bool Matches(int32 month, float mood) const {
        return firstMonth <= month && month <= lastMonth && lowestMood <= mood && mood <= highestMood;
    }
    // lowest mood, highest mood, first month, last month, sound (the sound comes last in files).
    void Serialize(IO::Serializer& s, const char* label = nullptr);
    static constexpr int32 MinSerializedBytes = 4 * 4 + 1;
};

class MusicList : public Object::External {
    OBJECT_RESOURCE_TYPE(MusicList)

    static constexpr int32 FileVersion = 1;

    MusicList() = default;
    ~MusicList() override = default;

    int32 GetFileVersion() const override { return FileVersion; }
    bool Serialize(IO::Stream& stream) override;

    int32 GetCount() const { return m_tracks.GetCount(); }
    const MusicTrack& Get(int32 index) const { return m_tracks[index]; }
    // For code-made lists (tests, tools).
    void Add(const MusicTrack& track) { m_tracks.Append(track); }

private:
    Collection::Array<MusicTrack> m_tracks;
};
