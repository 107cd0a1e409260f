#pragma once

namespace lh::synth {

// A second-order filter with the usual audio cookbook responses, in transposed direct form II
// so that its coefficients may move during a sweep without the state blowing up.
class Biquad {
  public:
    static Biquad LowPass(double rate, double cutoff, double q = 0.7071);
    static Biquad HighPass(double rate, double cutoff, double q = 0.7071);
    // Unit gain at the centre.
    static Biquad BandPass(double rate, double centre, double q);
    static Biquad Peak(double rate, double centre, double q, double gainDb);

    // New coefficients, keeping the state: for sweeps.
    void Retune(const Biquad& shape);
    float Process(float input);

  private:
    Biquad(double b0, double b1, double b2, double a0, double a1, double a2);

    double b0_, b1_, b2_, a1_, a2_;
    double z1_ = 0, z2_ = 0;
};

}  // namespace lh::synth
