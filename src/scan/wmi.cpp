#include "scan/wmi.h"

#include "core/log.h"
#include "platform/com.h"

#include <oleauto.h>
#include <wbemcli.h>

namespace tarnel {
namespace {

using unique_bstr = unique_any<BSTR, SysFreeString>;

unique_bstr make_bstr(const std::u16string& text) {
  return unique_bstr{SysAllocString(wide(text))};
}

bool succeeded(HRESULT result, std::string_view step) {
  if (FAILED(result)) console_print("FAILED to %s. Error code = 0x%X\n", step, result);
  return SUCCEEDED(result);
}

// One property of a WMI object. Each reading leaves its target alone when the kind does not fit.
class property {
 public:
  property(IWbemClassObject& object, const wchar_t* name) {
    VariantInit(&value_);
    readable_ = SUCCEEDED(object.Get(name, 0, &value_, nullptr, nullptr));
  }
  property(const property&) = delete;
  property& operator=(const property&) = delete;
  ~property() { VariantClear(&value_); }

  void copy_text(std::u16string& text) const {
    if (readable_ && value_.vt == VT_BSTR) text = from_wide(value_.bstrVal).substr(0, MAX_TEXT);
  }

  void copy_last_number(std::int32_t& number) const {
    if (!readable_) return;
    if (value_.vt == VT_EMPTY || value_.vt == VT_NULL) number = 0;
    if (value_.vt != (VT_ARRAY | VT_I4) || SafeArrayGetDim(value_.parray) != 1) return;
    LONG last = 0;
    LONG element = 0;
    if (SUCCEEDED(SafeArrayGetUBound(value_.parray, 1, &last)) &&
        SUCCEEDED(SafeArrayGetElement(value_.parray, &last, &element))) {
      // WMI hands out 16-bit numbers in 32 bits, and Wine leaves the upper half undefined.
      number = LOWORD(element);
    }
  }

 private:
  static constexpr std::size_t MAX_TEXT = 4095;

  VARIANT value_;
  bool readable_;
};

void read_board(IWbemClassObject& object, board_info& board) {
  property{object, L"Manufacturer"}.copy_text(board.manuf);
  property{object, L"Model"}.copy_text(board.model);
  property{object, L"Product"}.copy_text(board.product);
}

void read_computer(IWbemClassObject& object, board_info& board) {
  property{object, L"Manufacturer"}.copy_text(board.cs_manuf);
  property{object, L"Model"}.copy_text(board.cs_model);
}

void read_enclosure(IWbemClassObject& object, board_info& board) {
  property{object, L"ChassisTypes"}.copy_last_number(board.chassis);
}

struct query {
  std::string_view wmi_class;
  void (*read)(IWbemClassObject&, board_info&);
};

constexpr query QUERIES[] = {
    {"Win32_BaseBoard", read_board},
    {"Win32_ComputerSystem", read_computer},
    {"Win32_SystemEnclosure", read_enclosure},
};

com_ptr<IWbemClassObject> next_object(IEnumWbemClassObject& objects) {
  com_ptr<IWbemClassObject> object;
  ULONG count = 0;
  objects.Next(static_cast<LONG>(WBEM_INFINITE), 1, out_param{object}, &count);
  return object;
}

bool run_query(IWbemServices& services, const query& query, board_info& board) {
  com_ptr<IEnumWbemClassObject> objects;
  const HRESULT result = services.ExecQuery(
      make_bstr(u"WQL").get(), make_bstr(format_text(u"SELECT * FROM %s", query.wmi_class)).get(),
      WBEM_FLAG_FORWARD_ONLY | WBEM_FLAG_RETURN_IMMEDIATELY, nullptr, out_param{objects});
  if (!succeeded(result, format_text("query for %s", query.wmi_class))) return false;
  while (const com_ptr<IWbemClassObject> object = next_object(*objects)) query.read(*object, board);
  return true;
}

HRESULT initialize_security() {
  constexpr LONG COM_CHOOSES_SERVICES = -1;
  const HRESULT result = CoInitializeSecurity(
      nullptr, COM_CHOOSES_SERVICES, nullptr, nullptr, RPC_C_AUTHN_LEVEL_DEFAULT,
      RPC_C_IMP_LEVEL_IMPERSONATE, nullptr, EOAC_NONE, nullptr);
  // A process sets its security once. An earlier scan or the shell may have done so, and the
  // connection gets settings of its own in any case.
  return result == RPC_E_TOO_LATE ? S_OK : result;
}

// Null when a step fails.
com_ptr<IWbemServices> connect_to_wmi() {
  com_ptr<IWbemLocator> locator;
  HRESULT result = CoCreateInstance(CLSID_WbemLocator, nullptr, CLSCTX_INPROC_SERVER,
                                    IID_IWbemLocator, out_param{locator}.as_void());
  if (!succeeded(result, "create IWbemLocator object")) return nullptr;

  com_ptr<IWbemServices> services;
  result = locator->ConnectServer(make_bstr(u"ROOT\\CIMV2").get(), nullptr, nullptr, nullptr, 0,
                                  nullptr, nullptr, out_param{services});
  if (!succeeded(result, "connect to root\\cimv2")) return nullptr;
  console_print("Connected to ROOT\\CIMV2 WMI namespace\n");

  result =
      CoSetProxyBlanket(services.get(), RPC_C_AUTHN_WINNT, RPC_C_AUTHZ_NONE, nullptr,
                        RPC_C_AUTHN_LEVEL_CALL, RPC_C_IMP_LEVEL_IMPERSONATE, nullptr, EOAC_NONE);
  if (!succeeded(result, "set proxy blanket")) return nullptr;
  return services;
}

}  // namespace

board_info wmi_getsysinfo() {
  board_info board;
  const com_scope com{COINIT_MULTITHREADED};
  if (!succeeded(com.result(), "initialize COM library")) return board;
  if (!succeeded(initialize_security(), "initialize security")) return board;
  if (const com_ptr<IWbemServices> services = connect_to_wmi()) {
    for (const query& query : QUERIES) {
      if (!run_query(*services, query, board)) break;
    }
  }
  return board;
}

}  // namespace tarnel
