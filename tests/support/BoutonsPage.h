#pragma once
// The buttons of the main window's detail page, found in the page and clicked as the user clicks them.
#include "support/AttenteQt.h"

#include "detailview/gui/VueDetail.h"

#include <QPoint>
#include <QTest>
#include <QVariant>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <memory>
#include <optional>

namespace boutonspage {

// Where the page shows its button whose address holds `mot`; none while the page has none.
inline std::optional<QPoint> Bouton(VueDetail* vue, const char* mot) {
    // Shared with the script's answer, which may outlive a wait that gives up.
    const auto reponse = std::make_shared<std::optional<QVariant>>();
    vue->page()->runJavaScript(
        QStringLiteral("(function(){var a=document.querySelector('a[href*=\"%1\"]');if(!a)return [];"
                       "var r=a.getBoundingClientRect();return [r.left+r.width/2,r.top+r.height/2];})()")
            .arg(QLatin1String(mot)),
        QWebEngineScript::ApplicationWorld, [reponse](const QVariant& v) { *reponse = v; });
    if (!QTest::qWaitFor([&] { return reponse->has_value(); }, attente::Delai(20000))) {
        ADD_FAILURE() << "the page did not answer the script looking for " << mot;
        return std::nullopt;
    }
    const QVariantList l = (*reponse)->toList();
    if (l.size() != 2)
        return std::nullopt;
    return QPointF(l[0].toDouble(), l[1].toDouble()).toPoint();
}

// Clicks that button as the user does, once the page shows it.
inline void ClicBouton(VueDetail* vue, const char* mot) {
    std::optional<QPoint> centre;
    for (int essai = 0; essai < 400 && !centre; ++essai) {
        centre = Bouton(vue, mot);
        if (!centre)
            QTest::qWait(50);
    }
    ASSERT_TRUE(centre) << "no button " << mot << " on the page";
    QWidget* cible = vue->focusProxy() ? vue->focusProxy() : vue;
    QTest::mouseClick(cible, Qt::LeftButton, {}, *centre);
}

} // namespace boutonspage
