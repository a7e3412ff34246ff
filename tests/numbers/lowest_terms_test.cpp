// LowestTerms: the small lowest-terms form of huge fractions, checked against a full reduction.
#include "numbers/lowest_terms.h"

#include <gtest/gtest.h>

namespace ulvo {
namespace {

mpz_class Pow2(unsigned long e) {
    mpz_class v;
    mpz_ui_pow_ui(v.get_mpz_t(), 2, e);
    return v;
}

// What a full reduction says: the form when both parts have at most bits bits.
std::optional<std::pair<mpz_class, mpz_class>> ByGcd(const mpz_class& x, const mpz_class& y, size_t bits) {
    mpq_class r(x, y);
    r.canonicalize();
    if (mpz_sizeinbase(r.get_num_mpz_t(), 2) > bits || mpz_sizeinbase(r.get_den_mpz_t(), 2) > bits) return std::nullopt;
    return std::make_pair(mpz_class(r.get_num()), mpz_class(r.get_den()));
}

TEST(LowestTermsTest, AgreesWithAFullReductionSmallAndHuge) {
    gmp_randclass random(gmp_randinit_default);
    random.seed(7);
    const mpz_class huge = Pow2(20000) + 12345;  // a common factor far beyond the double range
    const mpz_class q1024 = Pow2(1023) + 77, q1025 = Pow2(1024) + 77;
    const struct {
        const char* what;
        mpz_class x, y;
    } cases[] = {
        {"small", 1, 3},
        {"zero", 0, 7},
        {"equal huge", huge, huge},
        {"huge over huge, reduces to 3/7", huge * 3, huge * 7},
        {"reduces to a 1024-bit denominator", huge * 5, huge * q1024},
        {"reduces to a 1025-bit denominator", huge * 5, huge * q1025},
        {"huge and coprime", huge - 1, huge},
        {"random huge", random.get_z_bits(30000), Pow2(30000) + random.get_z_bits(29000)},
        {"a small part of a huge one", 12, huge},
        {"above one takes the full reduction", huge * 9, huge * 4},
    };
    for (const auto& c : cases) {
        const auto fast = LowestTerms::IfWithin(c.x, c.y, 1024);
        const auto expected = ByGcd(c.x, c.y, 1024);
        ASSERT_EQ(fast.has_value(), expected.has_value()) << c.what;
        if (fast) {
            EXPECT_EQ(fast->first, expected->first) << c.what;
            EXPECT_EQ(fast->second, expected->second) << c.what;
        }
    }
}

}  // namespace
}  // namespace ulvo
