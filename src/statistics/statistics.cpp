#include "statistics.h"

#include <boost/math/distributions/fisher_f.hpp>
#include <cmath>
#include <limits>

namespace brenvale {
namespace {

// Report undefined arguments as NaN instead of throwing: the caller only shows the value.
using Quiet = boost::math::policies::policy<
    boost::math::policies::domain_error<boost::math::policies::ignore_error>,
    boost::math::policies::overflow_error<boost::math::policies::ignore_error>,
    boost::math::policies::evaluation_error<boost::math::policies::ignore_error>>;

} // namespace

double FisherUpperTail(double ratio, int factorDegrees, int residualDegrees) {
    if (factorDegrees < 1 || residualDegrees < 1 || !(ratio >= 0)) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    if (std::isinf(ratio)) {
        return 0;
    }
    const boost::math::fisher_f_distribution<double, Quiet> f(factorDegrees, residualDegrees);
    return boost::math::cdf(boost::math::complement(f, ratio));
}

} // namespace brenvale
