/*
 * Runs the work on a detached thread that holds a shared pointer to its object, then parks it
 * until a stop is requested.
 */
#include "app/base/PThread.h"

#include <system_error>
#include <thread>

bool CPThread::Start()
{
    // Set before the launch, so that StopAndWait right after Start really waits.
    running = true;
    try {
        std::thread(&CPThread::ThreadProc, shared_from_this()).detach();
    } catch (const std::system_error&) {
        running = false;
        return false;
    }
    return true;
}

void CPThread::ThreadProc()
{
    Run();
    WaitForStop();
    running = false;
    running.notify_all();
}

void CPThread::Stop()
{
    stopRequested = true;
    stopRequested.notify_all();
}

void CPThread::StopAndWait()
{
    Stop();
    running.wait(true);
}
