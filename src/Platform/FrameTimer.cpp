#include "FrameTimer.h"

namespace platform {

void FrameTimer::start(std::function<bool(double)> step)
{
    stop();
    m_step = std::move(step);
    schedule();
}

void FrameTimer::stop()
{
    if (m_task) RunLoop::main().cancel(m_task);
    m_task = 0;
    m_step = nullptr;
}

void FrameTimer::schedule()
{
    m_task = RunLoop::main().performAfterDelay(interval, m_owner, [this] {
        m_task = 0;
        if (!m_step) return;
        // The step may stop or restart this timer; keep the function alive while it runs.
        auto step = m_step;
        const bool more = step(RunLoop::main().now());
        if (more && m_step && m_task == 0) schedule();
        else if (!more && m_task == 0) m_step = nullptr;
    });
}

} // namespace platform
