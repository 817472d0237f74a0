#pragma once

namespace Morvane {

// The gem range of a tap-road finale: the first marker shows Min, the last Max. Neither is ever
// negative: the setters clamp to 0, as editing the asset does.
class TapRoadsMinMax {
public:
    TapRoadsMinMax() = default;
    TapRoadsMinMax(int min, int max) {
        SetMin(min);
        SetMax(max);
    }

    int Min() const { return _min; }
    int Max() const { return _max; }
    void SetMin(int min) { _min = min < 0 ? 0 : min; }
    void SetMax(int max) { _max = max < 0 ? 0 : max; }

    // Min + (Max - Min) x percentage, percentage clamped to 0..1, rounded to the nearest integer
    // with halves to even.
    int GetValueBasedOnPercentage(float percentage) const;

private:
    int _min = 0;
    int _max = 0;
};

} // namespace Morvane
