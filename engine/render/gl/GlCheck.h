#pragma once
// A driver that refuses a GPU object (out of memory, a size past its limit,
// an incomplete framebuffer) shows it only as a black or missing picture, far
// from the cause, so debug builds ask the driver after each object is made.
// Release builds never ask: reading the error can stall the pipeline. Only
// the first refusal is printed (to stderr), as they tend to come in a flood;
// every one is counted.

namespace qm {

class GlCheck {
public:
    // Before making an object: what earlier draws raised is not its fault.
    static void forgetEarlierErrors();
    // After making one; `framebuffer` also asks whether the bound
    // framebuffer is complete. `what` names it in the report.
    void made(const char* what, int pixelWidth, int pixelHeight, bool framebuffer = false);
    int refusals() const { return refusals_; }

private:
    int refusals_ = 0;
};

} // namespace qm
