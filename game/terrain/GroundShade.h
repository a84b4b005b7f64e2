#pragma once
// The shade channel of the blend map: how far the land around a cell rises above the plane of
// its normal, over every cell within reach, darkened by the slope of the cell's neighbourhood.
//
// Determinism: a cell's value is a sum of terms in one fixed order (the disc of neighbours row by
// row, each row left to right), whatever path computes it. Rows are worked a few cells at a time,
// one vector lane a cell, with SSE2 or AVX when the machine has them; vector add, multiply,
// divide and square root round as the scalar ones and every lane takes the scalar steps in the
// scalar order, so every machine gives the same bits. Nothing here may be fused (no FMA).
#include "system/Types.h"

namespace GroundShade {

// A cell's shade looks at every cell within this distance of it.
constexpr int32 Reach = 10;

// cells x cells heights and unit vertex normals, one plane per component so that the values of
// cells side by side in a row lie side by side in memory.
struct Field {
    const float* heights = nullptr;
    const float* nx = nullptr;
    const float* ny = nullptr;
    const float* nz = nullptr;
    int32 cells = 0;
};

// The widest lanes ShadeRow may use: 1 (scalar), 4 (SSE2) or 8 (AVX); it falls back to what the
// build and the machine have. Tests ask for each to compare them.
constexpr int32 WidestLanes = 8;

// The shade channel (0..255) of every cell of a row, into out[0..cells).
void ShadeRow(const Field& field, int32 row, uint32* out);

// The parts, for tests. Each cell's sum of its positive terms, into sums[0..cells):
void RowSums(const Field& field, int32 row, float* sums, int32 widest = WidestLanes);
// the same for one cell, one neighbour at a time with every bound checked: the plain form the
// rows must equal bit for bit;
float CellSum(const Field& field, int32 row, int32 column);
// and the channel from a cell's sum.
uint32 Channel(const Field& field, int32 row, int32 column, float sum);

}  // namespace GroundShade
