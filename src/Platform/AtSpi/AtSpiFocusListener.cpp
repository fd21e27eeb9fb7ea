#include "Platform/AtSpi/AtSpiFocusListener.h"

#include "Platform/AtSpi/AtSpiFocusSubscriber.h"

namespace lumaro {

AtSpiFocusListener::AtSpiFocusListener(AccessibleFocusCache& cache, std::chrono::milliseconds timeout)
    : m_subscriber(new AtSpiFocusSubscriber(cache, timeout))
{
    m_thread.setObjectName(QStringLiteral("Focus listener"));
    m_subscriber->moveToThread(&m_thread);
    QObject::connect(&m_thread, &QThread::finished, m_subscriber, &QObject::deleteLater);
    m_thread.start();
}

AtSpiFocusListener::~AtSpiFocusListener()
{
    m_thread.quit();
    m_thread.wait();
}

void AtSpiFocusListener::listen()
{
    QMetaObject::invokeMethod(m_subscriber, &AtSpiFocusSubscriber::subscribe, Qt::QueuedConnection);
}

}  // namespace lumaro
