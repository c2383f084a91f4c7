#pragma once

#include <benchmark/benchmark.h>

#include <chrono>

// Runs a benchmark's work beside its raw limit under the same load of the machine: each iteration first the
// raw limit, then the work. The iteration's time (manual time) is the work's; when the loop ends the counters
// give the raw limit's time per iteration ("roh_ms") and the ratio of the two ("Verhaeltnis").
class Rohvergleich
{
public:
    explicit Rohvergleich(benchmark::State& state) : m_state(state) {}
    ~Rohvergleich()
    {
        m_state.counters["roh_ms"] = benchmark::Counter(m_roh.count() * 1000 / double(m_state.iterations()));
        m_state.counters["Verhaeltnis"] = benchmark::Counter(m_arbeit / m_roh);
    }
    Rohvergleich(const Rohvergleich&) = delete;
    Rohvergleich& operator=(const Rohvergleich&) = delete;

    template <typename Roh, typename Arbeit>
    void messen(Roh&& roh, Arbeit&& arbeit)
    {
        const auto start = Uhr::now();
        roh();
        const auto mitte = Uhr::now();
        arbeit();
        const auto ende = Uhr::now();
        m_roh += mitte - start;
        m_arbeit += ende - mitte;
        m_state.SetIterationTime(std::chrono::duration<double>(ende - mitte).count());
    }

private:
    using Uhr = std::chrono::steady_clock;
    benchmark::State& m_state;
    std::chrono::duration<double> m_roh{};
    std::chrono::duration<double> m_arbeit{};
};
