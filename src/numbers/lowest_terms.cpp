// The lowest-terms form of a fraction, when small.
#include "numbers/lowest_terms.h"

#include <algorithm>

namespace ulvo {
namespace {

size_t Bits(const mpz_class& v) { return mpz_sizeinbase(v.get_mpz_t(), 2); }

std::optional<std::pair<mpz_class, mpz_class>> Reduced(const mpz_class& x, const mpz_class& y, size_t bits) {
    mpq_class r(x, y);
    r.canonicalize();
    if (Bits(r.get_num()) > bits || Bits(r.get_den()) > bits) return std::nullopt;
    return std::make_pair(mpz_class(r.get_num()), mpz_class(r.get_den()));
}

}  // namespace

std::optional<std::pair<mpz_class, mpz_class>> LowestTerms::IfWithin(const mpz_class& x, const mpz_class& y,
                                                                     size_t bits) {
    const size_t keep = 2 * bits + 64;
    const size_t size = std::max(Bits(x), Bits(y));
    if (size <= keep || sgn(x) < 0 || x > y) return Reduced(x, y, bits);
    // a / b is x / y cut to the leading `keep` bits of y, within 2 / b <= 2^(2 - keep) of it. A
    // lowest-terms p / q of x / y with q below 2^bits is then within 1 / (2 q^2) of a / b, so it is
    // one of a / b's convergents (Legendre), and the last one within the bound: the next one's
    // denominator is at least 1 / (q x 2^(2 - keep)) - q, above 2^bits.
    const mp_bitcnt_t shift = size - keep;
    mpz_class a, b;
    mpz_fdiv_q_2exp(a.get_mpz_t(), x.get_mpz_t(), shift);
    mpz_fdiv_q_2exp(b.get_mpz_t(), y.get_mpz_t(), shift);
    mpz_class h0 = 0, h1 = 1, k0 = 1, k1 = 0, t, r;
    std::optional<std::pair<mpz_class, mpz_class>> last;
    while (sgn(b) > 0) {
        mpz_fdiv_qr(t.get_mpz_t(), r.get_mpz_t(), a.get_mpz_t(), b.get_mpz_t());
        mpz_class h = t * h1 + h0, k = t * k1 + k0;
        if (Bits(h) > bits || Bits(k) > bits) break;
        h0 = std::exchange(h1, h);
        k0 = std::exchange(k1, k);
        last = std::make_pair(std::move(h), std::move(k));
        a = std::exchange(b, r);
    }
    // A convergent is in lowest terms; it is x / y's form only if it equals x / y.
    if (!last || x * last->second != y * last->first) return std::nullopt;
    return last;
}

}  // namespace ulvo
