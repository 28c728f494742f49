#include "app/system_key_store.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <qt6keychain/keychain.h>

namespace {
// A locked key ring asks the player for its own password; the game does not hang on that for ever.
constexpr int kPatienceMs = 15'000;

// The job deletes itself when it is done. Jobs run in the order in which they start.
template <class Job> Job* NewJob(const QString& p_account)
{
    auto* job = new Job(QCoreApplication::applicationName());
    job->setInsecureFallback(false);
    job->setKey(p_account);
    return job;
}

void RunToEnd(QKeychain::Job* p_job, QEventLoop& p_loop)
{
    QObject::connect(p_job, &QKeychain::Job::finished, &p_loop, &QEventLoop::quit);
    QTimer::singleShot(kPatienceMs, &p_loop, &QEventLoop::quit);
    p_job->start();
    p_loop.exec(QEventLoop::ExcludeUserInputEvents);
}
} // namespace

QString SystemKeyStore::ReadPassword(const QString& p_account)
{
    QString password;
    QEventLoop loop;
    auto* job = NewJob<QKeychain::ReadPasswordJob>(p_account);
    QObject::connect(job, &QKeychain::Job::finished, &loop, [&] {
        if (job->error() == QKeychain::NoError)
            password = job->textData();
    });
    RunToEnd(job, loop);
    return password;
}

void SystemKeyStore::WritePassword(const QString& p_account, const QString& p_password)
{
    QEventLoop loop;
    auto* job = NewJob<QKeychain::WritePasswordJob>(p_account);
    job->setTextData(p_password);
    RunToEnd(job, loop);
}

void SystemKeyStore::RemovePassword(const QString& p_account)
{
    QEventLoop loop;
    RunToEnd(NewJob<QKeychain::DeletePasswordJob>(p_account), loop);
}
