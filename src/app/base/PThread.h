// A worker thread that does one piece of work and then idles until it is told to end. Make it with std::make_shared: the thread keeps
// the object alive, so an owner that gives up waiting can simply stop it and let go.
#pragma once

#include <atomic>
#include <memory>

class CPThread : public std::enable_shared_from_this<CPThread> {
public:
    virtual ~CPThread() = default;

    /// False when no thread could be made.
    bool Start();
    /// Takes effect when Run has returned. Does not wait.
    void Stop();
    void StopAndWait();
    void WaitForStop() const { stopRequested.wait(false); }

protected:
    virtual void Run() = 0;

private:
    void ThreadProc();

    std::atomic<bool> stopRequested = false;
    std::atomic<bool> running = false;
};
