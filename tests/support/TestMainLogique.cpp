#include "support/DemarrageEssai.h"

#include <QGuiApplication>

// The main of a logic test program: pictures and fonts, no widgets and no web engine.
int main(int argc, char** argv) {
    testsupport::PreparerDemarrage();
    QGuiApplication app(argc, argv);
    return testsupport::LancerTests(argc, argv);
}
