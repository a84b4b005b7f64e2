/*
 * Builds affine matrices from axes and inverts general 4x4 matrices, both in the row-then-column
 * layout used for column vectors. The inverse is the adjugate divided by the determinant, so it
 * also handles projective matrices whose last row is not 0, 0, 0, 1. Failure is reported by the
 * return value, which Inverted turns into an identity result.
 */
#include "math/Matrix.h"

#include <cmath>

namespace Math {

// Each axis fills a column, not a row. The last row keeps its default 0, 0, 0, 1, so with
// translation (5, 6, 7) the origin maps to (5, 6, 7).
Matrix Matrix::FromAxes(const Vector3 (&axes)[3], const Vector3& translation) {
    Matrix r;
    for (int c = 0; c < 3; ++c) {
        r.m[0][c] = axes[c].x;
        r.m[1][c] = axes[c].y;
        r.m[2][c] = axes[c].z;
    }
    r.m[0][3] = translation.x;
    r.m[1][3] = translation.y;
    r.m[2][3] = translation.z;
    return r;
}

bool Matrix::Inverse(Matrix& out) const {
    // Cofactor expansion in double, so near-singular camera matrices keep their precision.
    double a[16];
    // Flattened row by row, so a[6] is m[1][2]. Working on this copy also lets out be the matrix
    // being inverted.
    for (int i = 0; i < 16; ++i) a[i] = m[i / 4][i % 4];
    double inv[16];
    // These are cofactors already transposed: inv[4], in row 1 and column 0, is the cofactor of
    // a[1], in row 0 and column 1. Each sign and index matters, so change them only as a set.
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] + a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] - a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] + a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] - a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] - a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] + a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] - a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] + a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] + a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] - a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] + a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] - a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] - a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] + a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] - a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] + a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    // Row 0 times the first adjugate column gives the determinant without new cofactors. For a
    // diagonal of 2, 4, 5, 1, inv[0] is 20 and det is 40, so out.m[0][0] becomes 0.5.
    double det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    // There is no tolerance: a tiny determinant still inverts. An infinite or NaN element makes
    // det non-finite and is refused here, before out is written.
    if (det == 0 || !std::isfinite(det)) return false;
    double k = 1.0 / det;
    for (int i = 0; i < 16; ++i) out.m[i / 4][i % 4] = float(inv[i] * k);
    return true;
}

}  // namespace Math
