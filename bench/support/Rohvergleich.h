#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>

#include <sys/resource.h>

// Runs a benchmark's work beside its raw limit under the same load of the machine: each iteration runs
// both, the raw limit first in even iterations and the work first in odd ones, so that neither side always
// finds what the other left behind (dirty pages, warm caches). The iteration's time (manual time) is the
// work's; when the loop ends the counters give the raw limit's time per iteration ("roh_ms"), the ratio of
// the two ("Verhaeltnis"), and the same for the CPU time of the thread and of the programs it started and
// waited for, such as zip ("cpu_ms", "roh_cpu_ms", "Verhaeltnis_cpu"), which the waits for the disk and the
// other programs of the machine do not swell.
class Rohvergleich
{
public:
    explicit Rohvergleich(benchmark::State& state) : m_state(state) {}
    ~Rohvergleich()
    {
        const double n = double(m_state.iterations());
        m_state.counters["roh_ms"] = benchmark::Counter(m_roh.count() * 1000 / n);
        m_state.counters["Verhaeltnis"] = benchmark::Counter(m_arbeit / m_roh);
        m_state.counters["cpu_ms"] = benchmark::Counter(m_arbeitCpu * 1000 / n);
        m_state.counters["roh_cpu_ms"] = benchmark::Counter(m_rohCpu * 1000 / n);
        m_state.counters["Verhaeltnis_cpu"] = benchmark::Counter(m_arbeitCpu / m_rohCpu);
    }
    Rohvergleich(const Rohvergleich&) = delete;
    Rohvergleich& operator=(const Rohvergleich&) = delete;

    template <typename Roh, typename Arbeit>
    void messen(Roh&& roh, Arbeit&& arbeit)
    {
        messen(roh, arbeit, [] {});
    }

    // As above, with `vorher` run untimed before each side (a cache emptied, so that both start cold).
    template <typename Roh, typename Arbeit, typename Vorher>
    void messen(Roh&& roh, Arbeit&& arbeit, Vorher&& vorher)
    {
        const auto rohSeite = [&] {
            vorher();
            m_roh += zeitnahme(roh, m_rohCpu);
        };
        const auto arbeitsseite = [&] {
            vorher();
            m_state.SetIterationTime(anrechnen(zeitnahme(arbeit, m_arbeitCpu)));
        };
        if (m_runden++ % 2 == 0) {
            rohSeite();
            arbeitsseite();
        } else {
            arbeitsseite();
            rohSeite();
        }
    }

    // The raw limit's mean wall time per iteration so far, in seconds.
    double rohSekunden() const { return m_runden ? m_roh.count() / double(m_runden) : 0; }

private:
    using Uhr = std::chrono::steady_clock;

    static double cpuSekunden()
    {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        rusage kinder{};
        getrusage(RUSAGE_CHILDREN, &kinder);
        const auto sekunden = [](const timeval& z) { return double(z.tv_sec) + double(z.tv_usec) / 1e6; };
        return double(t.tv_sec) + double(t.tv_nsec) / 1e9 + sekunden(kinder.ru_utime) + sekunden(kinder.ru_stime);
    }

    template <typename Lauf>
    static std::chrono::duration<double> zeitnahme(Lauf&& lauf, double& cpu)
    {
        const double cpuStart = cpuSekunden();
        const auto start = Uhr::now();
        lauf();
        const auto ende = Uhr::now();
        cpu += cpuSekunden() - cpuStart;
        return ende - start;
    }

    double anrechnen(std::chrono::duration<double> arbeit)
    {
        m_arbeit += arbeit;
        return arbeit.count();
    }

    benchmark::State& m_state;
    long m_runden = 0;
    std::chrono::duration<double> m_roh{};
    std::chrono::duration<double> m_arbeit{};
    double m_rohCpu = 0;
    double m_arbeitCpu = 0;
};
