/*
 * Draws a richly textured, globe-like test picture from a size and a seed. Layers go from back to
 * front: ocean and land, grid lines, scattered words, then a ticked frame and title, each painting
 * over what lies below. One generator supplies first the noise and then the words, so the same
 * arguments repeat the same picture.
 */
#include "ar/SampleTarget.h"

#include "ar/internal/ImageConvert.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <array>

namespace globe::ar {

// Sides below 64 are raised to 64, and strokes, text and border scale with the width.
Image DrawSampleTarget(int width, int height, unsigned seed) {
    width = std::max(64, width);
    height = std::max(64, height);
    cv::RNG rng(seed * 2654435761u + 17u);
    cv::Mat picture(height, width, CV_8UC3, cv::Scalar(225, 238, 245));
    const cv::Point centre(width / 2, height / 2);
    const int radius = static_cast<int>(0.42 * std::min(width, height));

    // Continents: smoothed noise thresholded inside the ocean disc gives coastlines full of corners.
    cv::Mat noise(height / 8 + 1, width / 8 + 1, CV_32F);
    // Noise on a grid eight times coarser, enlarged and blurred, gives broad patches instead of
    // specks.
    rng.fill(noise, cv::RNG::UNIFORM, 0.0, 1.0);
    cv::resize(noise, noise, picture.size(), 0, 0, cv::INTER_CUBIC);
    cv::GaussianBlur(noise, noise, cv::Size(0, 0), std::max(2.0, width / 90.0));
    cv::Mat disc(picture.size(), CV_8U, cv::Scalar(0));
    cv::circle(disc, centre, radius, cv::Scalar(255), cv::FILLED, cv::LINE_AA);
    picture.setTo(cv::Scalar(170, 110, 40), disc);
    cv::Mat land = (noise > 0.52) & disc;
    // The higher threshold makes this a subset of land, so it must be painted after it to show.
    cv::Mat high = (noise > 0.6) & disc;
    picture.setTo(cv::Scalar(80, 160, 90), land);
    picture.setTo(cv::Scalar(60, 120, 170), high);

    const cv::Scalar ink(40, 40, 40);
    const int thin = std::max(1, width / 400);
    for (int k = 1; k < 6; ++k) {
        // Five steps of a sixth of the radius; swapping the axes turns the same ellipses into the
        // crossing set of lines.
        const int ry = radius * k / 6;
        cv::ellipse(picture, centre, cv::Size(radius, ry), 0, 0, 360, cv::Scalar(230, 230, 230), thin, cv::LINE_AA);
        cv::ellipse(picture, centre, cv::Size(ry, radius), 0, 0, 360, cv::Scalar(230, 230, 230), thin, cv::LINE_AA);
    }
    cv::circle(picture, centre, radius, ink, 2 * thin, cv::LINE_AA);

    static const std::array<const char*, 12> kWords{"ASIA", "EUROPE", "AFRICA", "PACIFIC", "ATLANTIC", "INDIAN",
                                                    "ARCTIC", "ANDES", "SAHARA", "ALPS", "NILE", "TIBET"};
    const double textScale = width / 900.0;
    for (int i = 0; i < 18; ++i) {
        const cv::Point at(rng.uniform(width / 10, width * 8 / 10), rng.uniform(height / 10, height * 9 / 10));
        // The bound 12 must match the length of kWords.
        cv::putText(picture, kWords[static_cast<std::size_t>(rng.uniform(0, 12))], at, cv::FONT_HERSHEY_SIMPLEX,
                    textScale * rng.uniform(0.6, 1.3), ink, std::max(1, thin), cv::LINE_AA);
    }
    // Frame with ticks and a title: the corners of a print are the best-textured area away from the disc.
    const int border = std::max(4, width / 40);
    cv::rectangle(picture, cv::Rect(border / 2, border / 2, width - border, height - border), ink, thin * 2);
    for (int x = border; x < width - border; x += border) {
        // Every fifth tick is full length. At width 900 the border is 22, so the first long one is
        // at x = 110.
        const int len = (x / border) % 5 == 0 ? border : border / 2;
        cv::line(picture, {x, border / 2}, {x, border / 2 + len}, ink, thin);
        cv::line(picture, {x, height - border / 2}, {x, height - border / 2 - len}, ink, thin);
    }
    for (int y = border; y < height - border; y += border) {
        const int len = (y / border) % 5 == 0 ? border : border / 2;
        cv::line(picture, {border / 2, y}, {border / 2 + len, y}, ink, thin);
        cv::line(picture, {width - border / 2, y}, {width - border / 2 - len, y}, ink, thin);
    }
    cv::putText(picture, "MY GLOBE", {border * 2, border * 3}, cv::FONT_HERSHEY_DUPLEX, textScale * 1.6, ink,
                std::max(1, thin * 2), cv::LINE_AA);
    // A single red letter on the right makes the two upper corners differ.
    cv::putText(picture, "N", {width - border * 4, border * 3}, cv::FONT_HERSHEY_DUPLEX, textScale * 1.6,
                cv::Scalar(30, 30, 160), std::max(1, thin * 2), cv::LINE_AA);
    return FromMat(picture);
}

}  // namespace globe::ar
