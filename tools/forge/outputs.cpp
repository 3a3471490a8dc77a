/*
 * Collects results from worker threads under one mutex and spreads a job list over a small pool.
 * Workers draw job indices from a shared counter, so results arrive in completion order, not job
 * order.
 */
#include "outputs.hpp"

#include <atomic>
#include <exception>
#include <thread>

namespace fw::forge {

void Outputs::add_picture(Picture p) {
    std::lock_guard<std::mutex> g(lock);
    pictures.push_back(std::move(p));
}

void Outputs::add_file(std::string path, std::vector<std::uint8_t> bytes) {
    std::lock_guard<std::mutex> g(lock);
    files.push_back(FileOut{std::move(path), std::move(bytes)});
}

void run_jobs(const std::vector<Job>& jobs, Outputs& out, int threads) {
    std::atomic<std::size_t> next{0};
    std::exception_ptr failure;
    std::mutex failure_lock;
    auto worker = [&] {
        // Each increment hands one index to one worker; a job that throws does not stop the rest.
        for (std::size_t i; (i = next++) < jobs.size();) {
            try {
                jobs[i](out);
            } catch (...) {
                std::lock_guard<std::mutex> g(failure_lock);
                if (!failure) failure = std::current_exception();
            }
        }
    };
    std::vector<std::thread> pool;
    // Counts from 1 because the calling thread works too: threads = 4 spawns three, and 1 spawns
    // none.
    for (int t = 1; t < threads; ++t) pool.emplace_back(worker);
    worker();
    for (auto& t : pool) t.join();
    if (failure) std::rethrow_exception(failure);
}

}  // namespace fw::forge
