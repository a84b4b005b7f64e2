#pragma once
// A 4x4 matrix acting on column vectors: M * v. m[row][column]. M * N applies N first.
#include "math/Vector3.h"
#include "math/Vector4.h"

namespace Math {

struct alignas(16) Matrix {
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    static constexpr Matrix Identity() { return {}; }
    // The affine matrix whose first three columns are the axes and whose last is the translation.
    static Matrix FromAxes(const Vector3 (&axes)[3], const Vector3& translation);

    constexpr Vector4 operator*(const Vector4& v) const {
        return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z + m[0][3] * v.w,
                m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z + m[1][3] * v.w,
                m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z + m[2][3] * v.w,
                m[3][0] * v.x + m[3][1] * v.y + m[3][2] * v.z + m[3][3] * v.w};
    }
    constexpr Matrix operator*(const Matrix& o) const {
        Matrix r;
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
                r.m[i][j] = m[i][0] * o.m[0][j] + m[i][1] * o.m[1][j] + m[i][2] * o.m[2][j] + m[i][3] * o.m[3][j];
        return r;
    }
    // A point (w = 1) through the matrix, divided by the resulting w when it is not zero.
    Vector3 TransformPoint(const Vector3& p) const {
        Vector4 r = *this * Vector4(p, 1.0f);
        if (r.w != 0 && r.w != 1) return {r.x / r.w, r.y / r.w, r.z / r.w};
        return r.XYZ();
    }
    constexpr Matrix Transposed() const {
        Matrix r;
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j) r.m[i][j] = m[j][i];
        return r;
    }
    // The inverse into out; false (out untouched) when the matrix is singular.
    bool Inverse(Matrix& out) const;
    // The inverse, or the identity when the matrix is singular.
    Matrix Inverted() const {
        Matrix r;
        if (!Inverse(r)) r = Identity();
        return r;
    }

    friend bool operator==(const Matrix& a, const Matrix& b) {
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
                if (a.m[i][j] != b.m[i][j]) return false;
        return true;
    }
};

}  // namespace Math
