/*
 * Reads and writes the list of music tracks, checking each track's mood bounds and months and then
 * the length of the list. The order of the calls is the order of the fields in binary files, so it
 * must stay as it is.
 */
#include "game/data/MusicList.h"

#include <cmath>

#include "audio/SoundEffect.h"
#include "game/data/DataLimits.h"
#include "game/data/ResourceField.h"

OBJECT_REGISTER(MusicList, "Object::External");

void MusicTrack::Serialize(IO::Serializer& s, const char* label) {
    s.BeginRecord(label);
    s.Serialize(lowestMood, "lowestMood");
    // A NaN bound would make each comparison in Matches false, and the track would silently never
    // play.
    DataField::Check(s, std::isfinite(lowestMood), "lowestMood", "must be a number");
    s.Serialize(highestMood, "highestMood");
    DataField::Check(s, std::isfinite(highestMood), "highestMood", "must be a number");
    s.Serialize(firstMonth, "firstMonth");
    DataField::Check(s, firstMonth >= 0 && firstMonth < DataLimits::MonthsPerYear, "firstMonth",
                     System::String::Format("%i is not a month (0 .. 11)", firstMonth));
    s.Serialize(lastMonth, "lastMonth");
    DataField::Check(s, lastMonth >= 0 && lastMonth < DataLimits::MonthsPerYear, "lastMonth",
                     System::String::Format("%i is not a month (0 .. 11)", lastMonth));
    sound.Serialize(s, "sound");
    s.EndRecord();
}

bool MusicList::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, DataLimits::ResourceFieldsVersion);
    m_tracks.Serialize(s, "tracks");
    // The count is known only once the array has been read, so the limit is checked afterwards.
    if (DataField::Reading(s) && m_tracks.GetCount() > DataLimits::MaxMusicTracks)
        DataField::Fail(s, "tracks", System::String::Format("%i tracks, at most %i", m_tracks.GetCount(),
                                                           DataLimits::MaxMusicTracks));
    return !s.HasFailed();
}
