#include "load/BoardValues.h"

#include "framework/OutputField.h"

namespace {

Text PaddedNumber(int64_t number, int width)
{
    Text digits = std::to_string(number);
    const auto wanted = static_cast<size_t>(width);
    return digits.size() >= wanted ? digits : Text(wanted - digits.size(), '0') + digits;
}

} // namespace

Text BoardValuesLabel(const TBoardValues& values)
{
    Text label;
    if (values.Number)
        label = "unit " + PaddedNumber(*values.Number, values.NumberWidth);
    if (values.Row)
        label += (label.empty() ? "row " : ", row ") + std::to_string(*values.Row);
    return label;
}

Text BoardValuesJson(const TBoardValues& values)
{
    Text fields;
    for (const auto& [name, value] : values.Fields)
        fields += (fields.empty() ? "" : ", ") + JsonString(name) + ": " + JsonString(value);
    return "\"number\": " + (values.Number ? std::to_string(*values.Number) : Text("null"))
        + ", \"row\": " + (values.Row ? std::to_string(*values.Row) : Text("null"))
        + ", \"fields\": {" + fields + "}";
}
