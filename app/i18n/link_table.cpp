#include "i18n/link_table.h"

// Columns: hi, mr, bn, te, ta, gu, kn, ml, pa, or, as, ne.
const BuiltinTable &linkTable()
{
    static const BuiltinTable table = {
            {QStringLiteral("Apps"),
             {QStringLiteral("ऐप्स"), QStringLiteral("ॲप्स"), QStringLiteral("অ্যাপ"),
              QStringLiteral("యాప్‌లు"), QStringLiteral("செயலிகள்"), QStringLiteral("ઍપ્સ"),
              QStringLiteral("ಆ್ಯಪ್‌ಗಳು"), QStringLiteral("ആപ്പുകൾ"), QStringLiteral("ਐਪਾਂ"),
              QStringLiteral("ଆପ୍‌ସ"), QStringLiteral("এপ্‌ছ"), QStringLiteral("एपहरू")}},
            {QStringLiteral("Help"),
             {QStringLiteral("सहायता"), QStringLiteral("मदत"), QStringLiteral("সাহায্য"),
              QStringLiteral("సహాయం"), QStringLiteral("உதவி"), QStringLiteral("મદદ"), QStringLiteral("ಸಹಾಯ"),
              QStringLiteral("സഹായം"), QStringLiteral("ਮਦਦ"), QStringLiteral("ସାହାଯ୍ୟ"),
              QStringLiteral("সহায়"), QStringLiteral("मद्दत")}},
            {QStringLiteral("Update available"),
             {QStringLiteral("अपडेट उपलब्ध है"), QStringLiteral("अपडेट उपलब्ध आहे"), QStringLiteral("আপডেট উপলব্ধ"),
              QStringLiteral("అప్‌డేట్ అందుబాటులో ఉంది"),
              QStringLiteral("புதுப்பிப்பு உள்ளது"), QStringLiteral("અપડેટ ઉપલબ્ધ છે"),
              QStringLiteral("ಅಪ್‌ಡೇಟ್ ಲಭ್ಯವಿದೆ"),
              QStringLiteral("അപ്‌ഡേറ്റ് ലഭ്യമാണ്"),
              QStringLiteral("ਅੱਪਡੇਟ ਉਪਲਬਧ ਹੈ"), QStringLiteral("ଅପଡେଟ୍ ଉପଲବ୍ଧ"), QStringLiteral("আপডেট উপলব্ধ"),
              QStringLiteral("अपडेट उपलब्ध छ")}},
    };
    return table;
}
