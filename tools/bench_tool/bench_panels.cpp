// Panel benchmark: the time to build and draw the first frame of a window
// holding 41 glowing panels of 41 different sizes (as a page of cards
// does), against the same window empty. Every run uses sizes not seen
// before, so no earlier run's shadows can be reused. Median of 9 runs after
// a warm-up, in milliseconds. Then the CPU work of the shadows alone: made
// in full for each of the 41 sizes, against the shared pieces.
#include "widgets/hud_frame.h"
#include "widgets/hud_style.h"
#include "widgets/shadow_slices.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int panelCount = 41;

double drawOnce(int run, bool withPanels)
{
    QQuickWindow window;
    window.resize(1280, 2400);
    QElapsedTimer timer;
    timer.start();
    if (withPanels) {
        for (int i = 0; i < panelCount; ++i) {
            auto *frame = new HudFrame(window.contentItem());
            frame->setGlow(0.35);
            frame->setPosition(QPointF(40 + (i % 3) * 400, 40 + (i / 3) * 160));
            frame->setSize(QSizeF(300 + run * 7 + i % 60, 90 + run * 3 + i));
        }
    }
    const QImage shot = window.grabWindow();
    const double ms = timer.nsecsElapsed() / 1e6;
    if (shot.isNull())
        std::fprintf(stderr, "no frame\n");
    return ms;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    constexpr int runs = 9;
    drawOnce(100, true);
    std::vector<double> empty;
    std::vector<double> panels;
    for (int run = 0; run < runs; ++run) {
        empty.push_back(drawOnce(run, false));
        panels.push_back(drawOnce(run, true));
    }
    const double e = median(empty);
    const double p = median(panels);
    std::printf("empty window      %8.2f ms\n", e);
    std::printf("%d panels         %8.2f ms\n", panelCount, p);
    std::printf("panels cost       %8.2f ms\n", p - e);

    const BoxDecoration card
        = hud::hudPanel(0.35, QColor(), 16, true, QColor(0xFB, 0x71, 0x85), QColor(0x0E, 0x14, 0x24));
    std::vector<double> full;
    std::vector<double> pieces;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < panelCount; ++i)
            ShadowSlices::render(QSizeF(300 + run * 7 + i % 60, 90 + run * 3 + i), card, 1);
        full.push_back(timer.nsecsElapsed() / 1e6);
        timer.restart();
        for (int i = 0; i < panelCount; ++i)
            ShadowSlices::forBox(QSizeF(300 + run * 7 + i % 60, 90 + run * 3 + i), card, 1);
        pieces.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::printf("%d shadows in full  %8.2f ms\n", panelCount, median(full));
    std::printf("%d shadows, pieces  %8.2f ms\n", panelCount, median(pieces));
    return 0;
}
