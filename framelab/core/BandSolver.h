#pragma once

#include <cstddef>

namespace framelab {

// Symmetric positive definite band systems, solved by a banded Cholesky
// factorisation: the linear solver of the frame analysis.

// Zeroed reals in one block. Large blocks are asked for in huge pages, since
// first touching a band of a hundred megabytes page by page costs more than
// factorising it.
class RealBlock {
 public:
  RealBlock() = default;
  explicit RealBlock(size_t n) { assignZero(n); }
  RealBlock(const RealBlock& o);
  RealBlock& operator=(const RealBlock& o);
  RealBlock(RealBlock&& o) noexcept { swap(o); }
  RealBlock& operator=(RealBlock&& o) noexcept {
    swap(o);
    return *this;
  }
  ~RealBlock() { release(); }
  void assignZero(size_t n);
  void release();
  double* data() { return data_; }
  const double* data() const { return data_; }
  size_t size() const { return size_; }
  double& operator[](size_t k) { return data_[k]; }
  double operator[](size_t k) const { return data_[k]; }

 private:
  void swap(RealBlock& o) noexcept;
  double* data_ = nullptr;
  size_t size_ = 0;
  void* map_ = nullptr;  // mapping that holds data_, when mapped
  size_t mapBytes_ = 0;
};

// Lower band of a symmetric matrix of order n with semi-bandwidth b (the
// number of stored diagonals, main diagonal included). Entry (i, j),
// 1 <= j <= i <= n, i - j < b, lives in row i at position j - i + b - 1, so
// the stored part of a row is contiguous and ends with its diagonal.
// Memory: (n + 1) * b reals.
class BandMatrix {
 public:
  void assign(int n, int b);
  int order() const { return n_; }
  int band() const { return b_; }
  bool inBand(int i, int j) const { return j <= i && i - j < b_ && j >= 1 && i <= n_; }
  // Entry (i, j) with j <= i inside the band.
  double& at(int i, int j) { return data_[static_cast<size_t>(i) * b_ + (j - i + b_ - 1)]; }
  double at(int i, int j) const { return data_[static_cast<size_t>(i) * b_ + (j - i + b_ - 1)]; }
  // Stored part of row i: positions 0..b-1 are columns i-b+1..i.
  double* row(int i) { return data_.data() + static_cast<size_t>(i) * b_; }
  const double* row(int i) const { return data_.data() + static_cast<size_t>(i) * b_; }
  size_t bytes() const { return data_.size() * sizeof(double); }
  void release();

 private:
  int n_ = 0, b_ = 0;
  RealBlock data_;
};

// Banded Cholesky of K (lower band, in place): K := L with L * L^T = K.
// Raises "Invalid floating point operation" for a negative pivot or 0 / 0,
// "Floating point division by zero" for a non-zero value over a zero pivot.
void FactorBandCholesky(BandMatrix& k);
// Forward and back substitution with the factor; y (1..n) holds the
// right-hand side and gets the solution.
void SolveFactored(const BandMatrix& l, double* y);
// The factorisation and the substitutions use vector instructions where
// the processor has them; tests switch them off to check the plain loops.
void useVectorKernels(bool use);
// Both steps, as one call (the factor replaces K).
inline void SolveBandCholesky(BandMatrix& k, double* y) {
  FactorBandCholesky(k);
  SolveFactored(k, y);
}

}  // namespace framelab
