/*
 * Builds the service's HTML pages as strings: each public method makes a body and passes it to
 * Page, which adds the shared head and style. Text from outside, such as addresses, QR code
 * records and messages, goes through Escape first, while the fixed markup and the sample account
 * table go in as they are. Phone lists the QR codes still waiting and links each one back to
 * /phone with its uuid and either an account or step=scan. PhoneResult reports the outcome of
 * following such a link.
 */
#include "sitepages.h"

namespace demo {

namespace {

// Title and body are inserted without escaping, so callers must escape any outside text before
// passing it in.
std::string Page(const std::string& title, const std::string& body) {
    return "<!DOCTYPE html><html lang=\"zh-CN\"><head><meta charset=\"utf-8\"><title>" + title +
           "</title><style>body{font-family:sans-serif;max-width:760px;margin:40px auto;color:#333}"
           "h1{color:#f12c1d}td,th{padding:4px 12px;border-bottom:1px solid #ddd;text-align:left}"
           "a{color:#5083e8}</style></head><body>" +
           body + "</body></html>";
}

const char* kAccounts =
    "<table><tr><th>账号</th><th>密码</th><th>手机号</th><th>说明</th></tr>"
    "<tr><td>demo</td><td>demo123</td><td>13800000001</td><td>普通用户（张三）</td></tr>"
    "<tr><td>vip</td><td>vip123</td><td>13800000002</td><td>会员用户（李四）</td></tr>"
    "<tr><td>guard</td><td>guard123</td><td>13800000003</td>"
    "<td>新设备需短信验证，无提问权限（王五）</td></tr></table>";

}  // namespace

// Replaces the five characters that have HTML meaning with entities and copies every other byte,
// so UTF-8 text passes through unchanged; for example a<b&"c" becomes a&lt;b&amp;&quot;c&quot;.
std::string SitePages::Escape(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '&':
                out += "&amp;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// The address shown is baseUrl followed by servicePath, escaped as one text.
std::string SitePages::Index(const std::string& baseUrl, const std::string& servicePath) {
    return Page(
        "岚拓教育",
        "<h1>岚拓教育</h1><p>这是岚拓教育的演示服务，运行在本机，为桌面客户端提供课程、题库、"
        "问答和下载中心的示例数据。</p><h2>演示账号</h2>" +
            std::string(kAccounts) +
            "<h2>链接</h2><ul><li><a href=\"/regist.do\">注册新账号</a></li>"
            "<li><a href=\"/phone\">扫码登录（演示手机）</a></li>"
            "<li>接口地址：" +
            Escape(baseUrl + servicePath) + "</li></ul>");
}

std::string SitePages::Regist() {
    return Page("注册 - 岚拓教育",
                "<h1>注册新账号</h1><p>演示服务通过 <code>doRegist</code> 接口注册：先用 "
                "<code>getCode</code>（flag=1）获取短信验证码（验证码打印在服务的控制台上），"
                "再提交账号、密码、手机号和验证码。</p><p>也可以直接使用下列演示账号：</p>" +
                    std::string(kAccounts) + "<p><a href=\"/\">返回首页</a></p>");
}

std::string SitePages::Phone(const Json::Value& qrCodes) {
    std::string rows;
    for (const Json::Value& code : qrCodes) {
        // Used and expired codes are skipped, so only codes that can still be confirmed get a row.
        if (code["state"].asString() == "used" || code["expired"].asBool()) continue;
        const std::string uuid = Escape(code["uuid"].asString());
        rows += "<tr><td><code>" + uuid + "</code></td><td>" +
                Escape(code["deviceModel"].asString()) + "</td><td>" +
                Escape(code["state"].asString()) + "</td><td>";
        // The uuid was escaped once above and is reused both as the shown text and inside each
        // link, one link for each account of the sample table.
        for (const char* account : {"demo", "vip", "guard"})
            rows += "<a href=\"/phone?uuid=" + uuid + "&account=" + account + "\">以 " + account +
                    " 确认</a> ";
        rows += "<a href=\"/phone?uuid=" + uuid + "&step=scan\">仅扫描</a></td></tr>";
    }
    // When no rows are left, a single row spanning all four columns says so, so the table never
    // shows empty.
    if (rows.empty()) rows = "<tr><td colspan=\"4\">当前没有等待确认的二维码。</td></tr>";
    return Page("演示手机 - 扫码登录",
                "<h1>演示手机</h1><p>桌面客户端显示二维码后，在这里选择账号确认登录。</p>"
                "<table><tr><th>二维码</th><th>设备</th><th>状态</th><th>操作</th></tr>" +
                    rows + "</table><p><a href=\"/phone\">刷新</a></p>");
}

std::string SitePages::PhoneResult(bool ok, const std::string& message) {
    return Page("演示手机 - 扫码登录", std::string("<h1>") + (ok ? "已确认" : "未能确认") +
                                           "</h1><p>" + Escape(message) +
                                           "</p><p><a href=\"/phone\">返回</a></p>");
}

}  // namespace demo
