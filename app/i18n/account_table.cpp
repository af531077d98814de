#include "i18n/account_table.h"

// Columns: hi, mr, bn, te, ta, gu, kn, ml, pa, or, as, ne.
const BuiltinTable &accountTable()
{
    static const BuiltinTable table = {
            {QStringLiteral("Sign in"),
             {QStringLiteral("साइन इन करें"), QStringLiteral("साइन इन करा"), QStringLiteral("সাইন ইন করুন"),
              QStringLiteral("సైన్ ఇన్ చేయండి"), QStringLiteral("உள்நுழைக"), QStringLiteral("સાઇન ઇન કરો"),
              QStringLiteral("ಸೈನ್ ಇನ್ ಮಾಡಿ"), QStringLiteral("സൈൻ ഇൻ ചെയ്യുക"), QStringLiteral("ਸਾਈਨ ਇਨ ਕਰੋ"),
              QStringLiteral("ସାଇନ୍ ଇନ୍ କରନ୍ତୁ"), QStringLiteral("ছাইন ইন কৰক"),
              QStringLiteral("साइन इन गर्नुहोस्")}},
            {QStringLiteral("Sign out"),
             {QStringLiteral("साइन आउट करें"), QStringLiteral("साइन आउट करा"), QStringLiteral("সাইন আউট করুন"),
              QStringLiteral("సైన్ అవుట్ చేయండి"), QStringLiteral("வெளியேறுக"), QStringLiteral("સાઇન આઉટ કરો"),
              QStringLiteral("ಸೈನ್ ಔಟ್ ಮಾಡಿ"), QStringLiteral("സൈൻ ഔട്ട് ചെയ്യുക"), QStringLiteral("ਸਾਈਨ ਆਊਟ ਕਰੋ"),
              QStringLiteral("ସାଇନ୍ ଆଉଟ୍ କରନ୍ତୁ"), QStringLiteral("ছাইন আউট কৰক"),
              QStringLiteral("साइन आउट गर्नुहोस्")}},
            {QStringLiteral("Password"),
             {QStringLiteral("पासवर्ड"), QStringLiteral("पासवर्ड"), QStringLiteral("পাসওয়ার্ড"),
              QStringLiteral("పాస్‌వర్డ్"), QStringLiteral("கடவுச்சொல்"),
              QStringLiteral("પાસવર્ડ"), QStringLiteral("ಪಾಸ್‌ವರ್ಡ್"),
              QStringLiteral("പാസ്‌വേഡ്"), QStringLiteral("ਪਾਸਵਰਡ"),
              QStringLiteral("ପାସୱାର୍ଡ"), QStringLiteral("পাছৱৰ্ড"), QStringLiteral("पासवर्ड")}},
    };
    return table;
}
