#pragma once
// How often a random event happens: rate in years between events (one in rate years), scaled.
// Descriptions embed it as a record:
//
//   fireRate = { rate = 2.0  scale = 1.0 }
//
// A scale of 0 switches the event off. A rate of 0 or below would divide by zero: such a rate
// never fires, and resource text refuses it.
#include "system/Time.h"
#include "system/Types.h"

namespace IO { class Serializer; }
namespace System { class Random; }

struct ChanceRate {
    float rate = 1.0f;
    float scale = 1.0f;

    ChanceRate Lerp(const ChanceRate& other, float t) const {
        return {rate + (other.rate - rate) * t, scale + (other.scale - scale) * t};
    }

    // True with chance elapsed / (rate x one year x scale); always empties the caller's
    // accumulator. Draws one number unless the rate can never fire.
    bool Test(System::Time& elapsed, System::Random& random) const;
    // The chance Test would give for an elapsed time (0 .. 1).
    float GetChance(System::Time elapsed) const;
    bool CanFire() const { return rate > 0.0f && scale > 0.0f; }

    // rate, then scale; reading refuses a rate of 0 or below and a value that is not a number.
    void Serialize(IO::Serializer& s, const char* label = nullptr);
};
