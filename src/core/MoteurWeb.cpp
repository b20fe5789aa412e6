#include "core/MoteurWeb.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>
#include <unistd.h>

namespace {

// Less room than this where Mesa keeps its shader cache: the cache is not used.
constexpr qint64 kPlaceCacheShaders = 64LL << 20;

// The folder of Mesa's shader cache, as Mesa finds it.
QString dossierCacheShaders() {
    QString dossier = qEnvironmentVariable("MESA_SHADER_CACHE_DIR");
    if (dossier.isEmpty()) {
        dossier = qEnvironmentVariable("XDG_CACHE_HOME");
        if (dossier.isEmpty() || QDir::isRelativePath(dossier))
            dossier = QDir::homePath() + QStringLiteral("/.cache");
    }
    return dossier;
}

} // namespace

void Commun::EpargnerLeCacheDesShaders() {
    if (qEnvironmentVariableIsSet("MESA_SHADER_CACHE_DISABLE"))
        return;
    // The nearest folder that exists: the cache's own is made at its first use.
    QFileInfo dossier(dossierCacheShaders());
    for (int i = 0; i < 64 && !dossier.exists() && !dossier.isRoot(); ++i)
        dossier = QFileInfo(dossier.absolutePath());
    const QStorageInfo disque(dossier.absoluteFilePath());
    if (disque.isValid() && disque.isReady() && !disque.isReadOnly() &&
        disque.bytesAvailable() < kPlaceCacheShaders)
        qputenv("MESA_SHADER_CACHE_DISABLE", "true");
}

void Commun::PreparerMoteurWeb() {
    EpargnerLeCacheDesShaders();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    if (geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_CHROMIUM_FLAGS"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox");
    // On Linux the engine reads its pages to a screen reader only when asked before it starts.
    if (!qEnvironmentVariableIsSet("QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY"))
        qputenv("QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY", "1");
}
