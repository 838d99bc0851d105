// The benchmark data, made the same way by every program that uses it.
#pragma once

#include <random>
#include <string>
#include <vector>

namespace brenvale::bench {

struct Pairs {
    std::vector<float> x, y;
};

// Normal scatter around a linear trend: with N = 50 or more every one of up to ten groups gets
// members, and the run succeeds.
inline Pairs MakePairs(int n) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> xs(0, 100);
    std::normal_distribution<float> noise(0, 4);
    Pairs p;
    for (int j = 0; j < n; ++j) {
        const float x = xs(random);
        p.x.push_back(x);
        p.y.push_back(0.3f * x + noise(random));
    }
    return p;
}

// Lines as a person types them: mostly short decimals, some signs, blanks, integers and
// exponents.
inline std::vector<std::string> TypicalLines(int n) {
    const Pairs p = MakePairs(n);
    std::vector<std::string> lines;
    for (int j = 0; j < n; ++j) {
        std::string line = std::to_string(p.y[j]); // six decimals
        line.resize(line.find('.') + 1 + j % 4);   // zero to three of them
        switch (j % 10) {
        case 3:
            line = " " + line + " ";
            break;
        case 7:
            line += "e-1";
            break;
        case 9:
            line = std::to_string(j);
            break;
        }
        lines.push_back(line);
    }
    return lines;
}

} // namespace brenvale::bench
