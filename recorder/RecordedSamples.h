#pragma once
// The recorder window's view of its sample buffer, by index: what the chart plots and the panels
// show of each sample's main reading. The USB programs keep sample nodes, the serial programs one
// reading record a sample; each hands the window its own buffer through this view.
#include <cstdint>
#include <string_view>

struct TShownSample {
    std::string_view Time, Display, Prefix, Unit;
    uint32_t Code = 0;
    float Value = 0.0f;
};

class TRecordedSamples {
public:
    virtual ~TRecordedSamples() = default;
    virtual int32_t Count() const = 0;
    bool IsEmpty() const { return Count() == 0; }
    // index within 0 .. Count() - 1.
    virtual float Value(int32_t index) const = 0;
    virtual std::string_view TimeText(int32_t index) const = 0;
    virtual TShownSample Shown(int32_t index) const = 0;
    // Frees every sample.
    virtual void Clear() = 0;
};

// The view of a list of items whose main reading ShownSampleOf(item) gives.
template <typename List> class TListSamples final : public TRecordedSamples {
public:
    explicit TListSamples(List& list) : list_(list) {}
    int32_t Count() const override { return list_.Count(); }
    float Value(int32_t index) const override { return ShownSampleOf(list_[index]).Value; }
    std::string_view TimeText(int32_t index) const override { return ShownSampleOf(list_[index]).Time; }
    TShownSample Shown(int32_t index) const override { return ShownSampleOf(list_[index]); }
    void Clear() override { list_.Clear(); }

private:
    List& list_;
};
