/*
 * Writes a numbered series of SVG clouds, each a pile of translucent circles that share one radial
 * gradient. Each cloud has its own generator, seeded with its number, so the pictures differ from
 * one another but come out the same on each run.
 */
#include "clouds.h"

#include "tool_main.h"

#include <QRandomGenerator>
#include <cmath>
#include <numbers>

namespace {

constexpr int kCloudCount = 51;
constexpr int kPuffsPerCloud = 36;

constexpr const char* kCloud = R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="-100 -70 200 140">
<defs><radialGradient id="puff" cx=".5" cy=".5" r=".5">
<stop stop-color="#fff" stop-opacity=".6"/><stop offset=".55" stop-color="#f4f6f8" stop-opacity=".35"/>
<stop offset="1" stop-color="#e4e8ee" stop-opacity="0"/>
</radialGradient></defs>
<g fill="url(#puff)">%1</g></svg>)svg";

// Puffs shrink towards the rim, which frays the outline and keeps it inside the view box.
QString Puff(QRandomGenerator& p_random)
{
    const double angle = p_random.bounded(2 * std::numbers::pi);
    // The square root spreads the puffs evenly over the ellipse; a plain random number would crowd
    // them in the middle.
    const double reach = std::sqrt(p_random.generateDouble());
    // At the centre a radius is 30 to 40, at the rim 12 to 22. The widest reach is thus 76 + 22 =
    // 98 across and 40 + 22 = 62 down, within 100 and 70.
    const double radius = 30 - 18 * reach + p_random.bounded(10.0);
    return QString(R"(<circle cx="%1" cy="%2" r="%3"/>)")
        .arg(76 * reach * std::cos(angle))
        .arg(40 * reach * std::sin(angle))
        .arg(radius);
}

} // namespace

void PaintClouds(const AssetFolders& p_folders)
{
    for (int cloud = 0; cloud < kCloudCount; ++cloud) {
        QRandomGenerator random(cloud);
        QString puffs;
        for (int puff = 0; puff < kPuffsPerCloud; ++puff)
            puffs += Puff(random);
        p_folders.Write(QString("resources/Clouds/Cloud%1.svg").arg(cloud), QString(kCloud).arg(puffs).toUtf8());
    }
}
