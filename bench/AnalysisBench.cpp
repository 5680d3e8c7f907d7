// Run time and peak memory of the frame analysis on frames of n x n bays,
// beside what the solver under it costs on its own: CHOLMOD's ordering,
// factorisation and solves of the very matrix the analysis builds. As
// comparisons, two band Cholesky solvers (dpbtrf + dpbtrs) on the band of
// that matrix in the node numbering: reference LAPACK over reference BLAS,
// and OpenBLAS, both on one thread. Both libraries are loaded by their own
// paths, since Debian's alternatives point the generic BLAS and LAPACK
// names at OpenBLAS.
//
// Peak memory comes from a separate process (this program started again
// with --peak N): its resident high-water mark over one analysis, less
// what was resident before it began.
//
// The first analysis of a program pays for touching its memory for the
// first time, which a benchmark repeated in one process never sees: that
// one runs in fresh processes (this program started again with --fresh N
// POLICY), with and without the programs' memory policy, and times the
// first analysis and those after it.
#include <benchmark/benchmark.h>
#include <cholmod.h>
#include <dlfcn.h>
#include <link.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "BenchFrames.h"
#include "BenchMemory.h"
#include "framelab/core/Analysis.h"
#include "framelab/core/Mechanism.h"
#include "platform/sparse/SolverMemory.h"
#include "platform/sparse/SparseCholesky.h"

extern char** environ;

namespace {

using benchmemory::resetPeak;
using benchmemory::statusValue;
using framelab::Model;

// ------------------------------------------------------ resident memory

const Model& cachedFrame(int n) {
  static std::map<int, Model> frames;
  auto it = frames.find(n);
  if (it == frames.end()) it = frames.emplace(n, benchframes::frame(n)).first;
  return it->second;
}

// This program started again with `args`; its standard output.
std::string runSelf(std::vector<std::string> args) {
  int fds[2];
  if (pipe(fds) != 0) throw std::runtime_error("pipe");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  args.insert(args.begin(), "/proc/self/exe");
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int err = posix_spawn(&pid, "/proc/self/exe", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(fds[1]);
  std::string out;
  if (err == 0) {
    char buf[256];
    for (ssize_t got; (got = read(fds[0], buf, sizeof buf)) > 0;) out.append(buf, size_t(got));
    int status = 0;
    waitpid(pid, &status, 0);
  }
  close(fds[0]);
  return out;
}

// The child's side of the memory figure: one analysis, then "before peak"
// in kB on standard output.
int measurePeak(int n) {
  const Model& m = cachedFrame(n);
  resetPeak();
  const double before = statusValue("VmRSS");
  framelab::Analysis a;
  a.RunAnalysis(m);
  const double peak = statusValue("VmHWM");
  std::printf("%.0f %.0f\n", before, peak);
  return 0;
}

struct Peak {
  double growthMB = 0, processMB = 0;
};

// Starts this program again to measure one analysis on its own.
Peak peakOfAnalysis(int n) {
  static std::map<int, Peak> done;
  if (auto it = done.find(n); it != done.end()) return it->second;
  Peak p;
  double before = 0, peak = 0;
  if (std::sscanf(runSelf({"--peak", std::to_string(n)}).c_str(), "%lf %lf", &before, &peak) == 2) {
    p.growthMB = (peak - before) / 1024.0;
    p.processMB = peak / 1024.0;
  }
  return done[n] = p;
}

// --------------------------------------------- first analysis of a program

// The child's side: with the programs' memory policy when `policy`, the
// frame built, then one analysis after another as "Análise do modelo" and
// "Descartar análise" run them; the milliseconds of the first and of the
// mean of the two after it on standard output.
int measureFresh(int n, bool policy) {
  if (policy) plat::startSolverMemory();
  const Model m = benchframes::frame(n);
  framelab::Analysis a;
  using Clock = std::chrono::steady_clock;
  double ms[3] = {};
  for (double& t : ms) {
    const auto start = Clock::now();
    a.RunAnalysis(m);
    t = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    a.DiscardAnalysis(m);
  }
  std::printf("%.3f %.3f\n", ms[0], (ms[1] + ms[2]) / 2);
  return 0;
}

// The first analysis of the frame in a fresh program: one process per
// iteration, the time its first analysis took; the analyses after it as a
// counter. POLICY 0 leaves malloc and CHOLMOD's allocation as they come, 1
// sets the memory policy the programs set in main.
void BM_FreshProcessAnalysis(benchmark::State& state) {
  const std::string n = std::to_string(state.range(0)), policy = std::to_string(state.range(1));
  double first = 0, again = 0;
  for (auto _ : state) {
    double f = 0, a = 0;
    if (std::sscanf(runSelf({"--fresh", n, policy}).c_str(), "%lf %lf", &f, &a) != 2) {
      state.SkipWithError("the child process gave no times");
      return;
    }
    state.SetIterationTime(f / 1000);
    first += f;
    again += a;
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["first_ms"] = first / runs;
  state.counters["again_ms"] = again / runs;
  state.SetLabel(state.range(1) ? "memory policy" : "malloc as it comes");
}

// ------------------------------------------------------------ the analysis

void BM_Analysis(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const Model& m = cachedFrame(n);
  int rows = 0;
  for (auto _ : state) {
    framelab::Analysis a;
    a.RunAnalysis(m);
    benchmark::DoNotOptimize(a.results().fg(1, 1));
    rows = a.results().neq - a.results().nres;
  }
  const Peak p = peakOfAnalysis(n);
  state.counters["nodes"] = m.nnos();
  state.counters["free_eqs"] = rows;
  // Resident growth during one analysis, and the whole process's peak with
  // the model in it.
  state.counters["peak_MB"] = p.growthMB;
  state.counters["process_peak_MB"] = p.processMB;
  state.counters["threads"] = statusValue("Threads");
}

// The analysis of frames whose first solution is not the end of it: beams
// 1e10 times stiffer than the columns, refined in double-double arithmetic;
// and beams pinned at both ends, whose springs at released ends send the
// frame through the search for a mechanism.
void BM_StiffBeamAnalysis(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  static std::map<int, Model> frames;
  auto it = frames.find(n);
  if (it == frames.end()) it = frames.emplace(n, benchframes::stiffBeamFrame(n, 1e10)).first;
  for (auto _ : state) {
    framelab::Analysis a;
    a.RunAnalysis(it->second);
    benchmark::DoNotOptimize(a.results().fg(1, 1));
  }
  state.counters["nodes"] = it->second.nnos();
}

void BM_HingedBeamAnalysis(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  static std::map<int, Model> frames;
  auto it = frames.find(n);
  if (it == frames.end()) it = frames.emplace(n, benchframes::hingedBeamFrame(n)).first;
  for (auto _ : state) {
    framelab::Analysis a;
    a.RunAnalysis(it->second);
    benchmark::DoNotOptimize(a.results().fg(1, 1));
  }
  state.counters["nodes"] = it->second.nnos();
}

// The search for a mechanism alone, on the system the run assembles: the
// hinged-beam frame, which the normal equations decide, and its soft
// variant, which goes on to the factor of the deformation matrix itself.
void BM_MechanismSearch(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const bool soft = state.range(1) != 0;
  const Model m = soft ? benchframes::softHingedBeamFrame(n) : benchframes::hingedBeamFrame(n);
  framelab::Analysis a;
  a.AssembleSystem(m);
  std::vector<int> freeRow(a.results().neq + 1, -1);
  for (int e = 1; e <= a.results().neq; ++e) freeRow[e] = a.freeRow(e);
  bool mechanism = false;
  for (auto _ : state) mechanism = framelab::FrameIsMechanism(m, freeRow, a.kg());
  if (mechanism) state.SkipWithError("a stable frame taken for a mechanism");
  state.counters["nodes"] = m.nnos();
}

// -------------------------------------------- the matrix the run factorises

// Lower triangle by columns, in the analysis's elimination order; natural
// gives each row's place in the numbering of the model's nodes.
struct System {
  int n = 0;
  std::vector<int> p, i, natural;
  std::vector<double> x, rhs;  // rhs: n x 2, column after column
};

const System& cachedSystem(int frame) {
  static std::map<int, System> systems;
  auto it = systems.find(frame);
  if (it != systems.end()) return it->second;
  framelab::Analysis a;
  a.AssembleSystem(cachedFrame(frame));
  const plat::SparseCholesky& k = a.kg();
  System s;
  s.n = k.order();
  s.p.assign(k.colStart(), k.colStart() + s.n + 1);
  s.i.assign(k.rowIndex(), k.rowIndex() + k.entries());
  s.x.assign(k.values(), k.values() + k.entries());
  const auto& r = a.results();
  s.rhs.assign(2 * static_cast<size_t>(s.n), 0.0);
  s.natural.assign(static_cast<size_t>(s.n), 0);
  int place = 0;
  for (int e = 1; e <= r.neq; ++e)
    if (a.freeRow(e) >= 0) {
      s.natural[static_cast<size_t>(a.freeRow(e))] = place++;
      for (int c = 0; c < 2; ++c)
        s.rhs[static_cast<size_t>(c) * s.n + static_cast<size_t>(a.freeRow(e))] = r.fg(e, c + 1);
    }
  return systems.emplace(frame, std::move(s)).first->second;
}

// CHOLMOD with the program's own settings, on a copy of the matrix.
class Cholmod {
 public:
  explicit Cholmod(const System& s) {
    cholmod_start(&c_);
    plat::SparseCholesky::configure(c_);
    a_ = cholmod_allocate_sparse(s.n, s.n, s.x.size(), 1, 1, -1, CHOLMOD_REAL, &c_);
    std::memcpy(a_->p, s.p.data(), s.p.size() * sizeof(int));
    std::memcpy(a_->i, s.i.data(), s.i.size() * sizeof(int));
    std::memcpy(a_->x, s.x.data(), s.x.size() * sizeof(double));
    b_ = cholmod_allocate_dense(s.n, 2, s.n, CHOLMOD_REAL, &c_);
    std::memcpy(b_->x, s.rhs.data(), s.rhs.size() * sizeof(double));
  }
  ~Cholmod() {
    if (l_) cholmod_free_factor(&l_, &c_);
    cholmod_free_dense(&b_, &c_);
    cholmod_free_sparse(&a_, &c_);
    cholmod_finish(&c_);
  }
  void analyse() {
    if (l_) cholmod_free_factor(&l_, &c_);
    l_ = cholmod_analyze(a_, &c_);
  }
  bool factorise() { return cholmod_factorize(a_, l_, &c_) && c_.status == CHOLMOD_OK; }
  bool solve() {
    cholmod_dense* x = cholmod_solve(CHOLMOD_A, l_, b_, &c_);
    benchmark::DoNotOptimize(x);
    const bool ok = x != nullptr;
    cholmod_free_dense(&x, &c_);
    return ok;
  }
  const cholmod_common& common() const { return c_; }

 private:
  cholmod_common c_{};
  cholmod_sparse* a_ = nullptr;
  cholmod_factor* l_ = nullptr;
  cholmod_dense* b_ = nullptr;
};

// Symbolic factor (the fill-reducing order of the nodes is part of the
// assembly).
void BM_CholmodAnalyse(benchmark::State& state) {
  Cholmod ch(cachedSystem(static_cast<int>(state.range(0))));
  for (auto _ : state) ch.analyse();
  state.counters["nnz_L_M"] = ch.common().lnz / 1e6;
  state.counters["GFlop"] = ch.common().fl / 1e9;
}

// Numeric factorisation and the solves of both load cases, on the
// ordering found once outside the timing.
void BM_CholmodFactorSolve(benchmark::State& state) {
  Cholmod ch(cachedSystem(static_cast<int>(state.range(0))));
  ch.analyse();
  for (auto _ : state)
    if (!ch.factorise() || !ch.solve()) state.SkipWithError("CHOLMOD failed");
  state.counters["cholmod_peak_MB"] = static_cast<double>(ch.common().memory_usage) / 1048576.0;
  state.counters["threads"] = statusValue("Threads");
}

// The search of the diagrams' maxima along the bars that the analysis
// command runs after the analysis, at the default of 10 segments.
void BM_DiagramMaxima(benchmark::State& state) {
  const Model& m = cachedFrame(static_cast<int>(state.range(0)));
  framelab::Analysis a;
  a.RunAnalysis(m);
  const auto& r = a.results();
  for (auto _ : state)
    benchmark::DoNotOptimize(framelab::ComputeDiagramMaxima(m, r, 10, {r.dmax, r.mmaxabs}));
}

// The whole analysis and CHOLMOD's factorisation and solves of its matrix
// taken in turn in every iteration, so both meet the same load of a shared
// machine; the time reported is the analysis's.
void BM_AnalysisOverCholmod(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const Model& m = cachedFrame(n);
  Cholmod ch(cachedSystem(n));
  using Clock = std::chrono::steady_clock;
  auto since = [](Clock::time_point t) {
    return std::chrono::duration<double>(Clock::now() - t).count();
  };
  double analysis = 0, symbolic = 0, factorSolve = 0;
  for (auto _ : state) {
    auto t = Clock::now();
    {
      framelab::Analysis a;
      a.RunAnalysis(m);
      benchmark::DoNotOptimize(a.results().fg(1, 1));
    }
    const double run = since(t);
    analysis += run;
    t = Clock::now();
    ch.analyse();
    symbolic += since(t);
    t = Clock::now();
    if (!ch.factorise() || !ch.solve()) state.SkipWithError("CHOLMOD failed");
    factorSolve += since(t);
    state.SetIterationTime(run);
  }
  const double k = 1000.0 / static_cast<double>(state.iterations());
  state.counters["analysis_ms"] = analysis * k;
  state.counters["cholmod_symbolic_ms"] = symbolic * k;
  state.counters["cholmod_factor_solve_ms"] = factorSolve * k;
  // Targets: at most 1.5 for the first.
  state.counters["ratio_to_factor_solve"] = analysis / factorSolve;
  state.counters["ratio_to_symbolic_factor_solve"] = analysis / (symbolic + factorSolve);
}

// ------------------------------------------------- band comparisons

using Dpbtrf = void (*)(const char*, const int*, const int*, double*, const int*, int*);
using Dpbtrs = void (*)(const char*, const int*, const int*, const int*, const double*, const int*,
                        double*, const int*, int*);

struct BandLibrary {
  Dpbtrf dpbtrf = nullptr;
  Dpbtrs dpbtrs = nullptr;
  std::string lapackFile, blasFile;  // where dpbtrf and the dgemm it calls live
};

std::string fileOf(void* handle, const char* symbol) {
  Dl_info info{};
  void* f = dlsym(handle, symbol);
  if (!f || !dladdr(f, &info) || !info.dli_fname) return "?";
  char* real = realpath(info.dli_fname, nullptr);
  std::string s = real ? real : info.dli_fname;
  std::free(real);
  return s;
}

BandLibrary bind(void* lapack) {
  BandLibrary b;
  if (!lapack) return b;
  b.dpbtrf = reinterpret_cast<Dpbtrf>(dlsym(lapack, "dpbtrf_"));
  b.dpbtrs = reinterpret_cast<Dpbtrs>(dlsym(lapack, "dpbtrs_"));
  b.lapackFile = fileOf(lapack, "dpbtrf_");
  b.blasFile = fileOf(lapack, "dgemm_");
  return b;
}

// Reference LAPACK over reference BLAS, in a link-map namespace of their
// own: loaded beside the program, the reference LAPACK's need of
// "libblas.so.3" would be met by the OpenBLAS already loaded under that
// name (as RTLD_DEEPBIND still does), so its dgemm would be OpenBLAS's.
const BandLibrary& referenceLapack() {
  static const BandLibrary lib = [] {
    void* blas =
        dlmopen(LM_ID_NEWLM, "/usr/lib/x86_64-linux-gnu/blas/libblas.so.3", RTLD_NOW | RTLD_LOCAL);
    Lmid_t ns = LM_ID_BASE;
    if (!blas || dlinfo(blas, RTLD_DI_LMID, &ns) != 0) return BandLibrary{};
    return bind(
        dlmopen(ns, "/usr/lib/x86_64-linux-gnu/lapack/liblapack.so.3", RTLD_NOW | RTLD_LOCAL));
  }();
  return lib;
}

const BandLibrary& openBlas() {
  static const BandLibrary lib = bind(
      dlopen("/usr/lib/x86_64-linux-gnu/openblas-serial/libopenblas.so.0", RTLD_NOW | RTLD_LOCAL));
  return lib;
}

// The matrix in the numbering of the model's nodes, as LAPACK's lower band:
// column j holds K(j..j+kd, j) from row 0.
int bandWidth(const System& s) {
  int kd = 0;
  for (int j = 0; j < s.n; ++j)
    for (int q = s.p[j]; q < s.p[j + 1]; ++q)
      kd = std::max(kd, std::abs(s.natural[s.i[static_cast<size_t>(q)]] - s.natural[j]));
  return kd;
}

void fillBand(const System& s, int kd, std::vector<double>& ab) {
  const size_t ld = static_cast<size_t>(kd) + 1;
  ab.assign(ld * static_cast<size_t>(s.n), 0.0);
  for (int j = 0; j < s.n; ++j)
    for (int q = s.p[j]; q < s.p[j + 1]; ++q) {
      const int a = s.natural[s.i[static_cast<size_t>(q)]], b = s.natural[j];
      ab[static_cast<size_t>(std::min(a, b)) * ld + static_cast<size_t>(std::abs(a - b))] =
          s.x[static_cast<size_t>(q)];
    }
}

void BM_Band(benchmark::State& state, const BandLibrary& (*library)()) {
  const BandLibrary& lib = library();
  if (!lib.dpbtrf || !lib.dpbtrs) {
    state.SkipWithError("library not found");
    return;
  }
  const System& s = cachedSystem(static_cast<int>(state.range(0)));
  const int n = s.n, kd = bandWidth(s), ldab = kd + 1, nrhs = 2;
  std::vector<double> ab, y(s.rhs.size());
  for (auto _ : state) {
    state.PauseTiming();
    fillBand(s, kd, ab);
    for (int c = 0; c < 2; ++c)
      for (int r = 0; r < n; ++r)
        y[static_cast<size_t>(c) * n + s.natural[r]] = s.rhs[static_cast<size_t>(c) * n + r];
    state.ResumeTiming();
    int info = 0;
    lib.dpbtrf("L", &n, &kd, ab.data(), &ldab, &info);
    if (info != 0) state.SkipWithError("dpbtrf failed");
    lib.dpbtrs("L", &n, &kd, &nrhs, ab.data(), &ldab, y.data(), &n, &info);
    if (info != 0) state.SkipWithError("dpbtrs failed");
    benchmark::DoNotOptimize(y.data());
  }
  state.counters["kd"] = kd;
  state.counters["threads"] = statusValue("Threads");
  state.SetLabel(lib.lapackFile + " over " + lib.blasFile);
}

}  // namespace

BENCHMARK(BM_Analysis)->Arg(100)->Arg(200)->MinTime(2.0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StiffBeamAnalysis)->Arg(30)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HingedBeamAnalysis)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MechanismSearch)
    ->ArgsProduct({{100, 200}, {0, 1}})
    ->ArgNames({"bays", "soft"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FreshProcessAnalysis)
    ->ArgsProduct({{200}, {0, 1}})
    ->ArgNames({"bays", "policy"})
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AnalysisOverCholmod)
    ->Arg(100)
    ->Arg(200)
    ->UseManualTime()
    ->MinTime(3.0)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DiagramMaxima)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CholmodAnalyse)->Arg(100)->Arg(200)->MinTime(1.0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CholmodFactorSolve)->Arg(100)->Arg(200)->MinTime(2.0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Band, reference_lapack, referenceLapack)
    ->Arg(100)
    ->Arg(200)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Band, openblas, openBlas)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "--fresh") == 0)
    return measureFresh(std::atoi(argv[2]), std::atoi(argv[3]) != 0);
  // As the programs do at their start; the children of --fresh choose.
  plat::startSolverMemory();
  if (argc == 3 && std::strcmp(argv[1], "--peak") == 0) return measurePeak(std::atoi(argv[2]));
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
