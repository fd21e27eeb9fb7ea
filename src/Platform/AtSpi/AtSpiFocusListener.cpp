/*
 * Runs the subscriber on a separate thread and reaches it through that thread's event loop.
 */
#include "Platform/AtSpi/AtSpiFocusListener.h"

#include "Platform/AtSpi/AtSpiFocusSubscriber.h"

namespace lumaro {

AtSpiFocusListener::AtSpiFocusListener(
    std::shared_ptr<AccessibleFocusCache> cache, std::chrono::milliseconds timeout)
    : m_cache(std::move(cache))
    , m_subscriber(new AtSpiFocusSubscriber(*m_cache, timeout))
{
    m_thread.setObjectName(QStringLiteral("Focus listener"));
    m_subscriber->moveToThread(&m_thread);
    QObject::connect(&m_thread, &QThread::finished, m_subscriber, &QObject::deleteLater);
    m_thread.start();
}

AtSpiFocusListener::~AtSpiFocusListener()
{
    // quit() ends the event loop, finished then has the subscriber deleted on its thread, and
    // wait() holds m_cache alive until that is done.
    m_thread.quit();
    m_thread.wait();
}

void AtSpiFocusListener::listen()
{
    QMetaObject::invokeMethod(m_subscriber, &AtSpiFocusSubscriber::subscribe, Qt::QueuedConnection);
}

}  // namespace lumaro
