#pragma once
// The shade channel of the blend map: how far the land around a cell rises above the plane of
// its normal, over every cell within reach, darkened by the slope of the cell's neighbourhood.
//
// Determinism: a cell's value is a sum of terms in one fixed order (the disc of neighbours row by
// row, each row left to right), whatever path computes it. Rows are worked a few cells at a time,
// one vector lane a cell, with SSE2 or AVX when the machine has them; vector add, multiply,
// divide and square root round as the scalar ones and every lane takes the scalar steps in the
// scalar order, so every machine gives the same bits. Nothing here may be fused (no FMA).
//
// Rows need only their own normals and those of the rows next to them, so a band of rows keeps
// three rows of normals rather than a map of them: a new landscape touches less fresh memory.
#include <vector>

#include "system/Types.h"

namespace GroundShade {

// A cell's shade looks at every cell within this distance of it.
constexpr int32 Reach = 10;

// A generator's finished heights: (cells + 1) x (cells + 1) vertices, row r starting at
// heights + r * (cells + 1). A cell is the vertex at its row and column.
struct Field {
    const float* heights = nullptr;
    int32 cells = 0;
};

// The unit vertex normals of a row of cells, a plane per component: the normalised
// (-(H(c+1) - H(c-1)), -(H(r+1) - H(r-1)), 2), indices clamped to the vertices.
struct NormalRow {
    std::vector<float> x, y, z;
};
void ComputeNormals(const Field& field, int32 row, NormalRow& out);

// The widest lanes RowSums may use: 1 (scalar), 4 (SSE2) or 8 (AVX); it falls back to what the
// build and the machine have. Tests ask for each to compare them.
constexpr int32 WidestLanes = 8;

// The shade channel (0..255) of every cell of a row into out[0..cells), given the normals of the
// rows before, at and after it (a row off the map is not read).
void ShadeRow(const Field& field, int32 row, const NormalRow& before, const NormalRow& at, const NormalRow& after,
              uint32* out);

// The parts, for tests. Each cell's sum of its positive terms, into sums[0..cells):
void RowSums(const Field& field, int32 row, const NormalRow& at, float* sums, int32 widest = WidestLanes);
// the same for one cell, one neighbour at a time with every bound checked: the plain form the
// rows must equal bit for bit;
float CellSum(const Field& field, int32 row, int32 column);
// and the channel from a cell's sum, its normals worked out one by one.
uint32 Channel(const Field& field, int32 row, int32 column, float sum);

}  // namespace GroundShade
