<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>Lumaro</name>
    <message>
        <source>Software Update</source>
        <translation>软件更新</translation>
    </message>
    <message>
        <source>A new version of Lumaro is available!</source>
        <translation>Lumaro 有新版本可用！</translation>
    </message>
    <message>
        <source>Lumaro %@ is now available—you have %@. Would you like to install it now?</source>
        <translation>Lumaro %1$@ 现已推出，您的版本为 %2$@。要立即安装吗？</translation>
    </message>
    <message>
        <source>Release Notes:</source>
        <translation>发行说明：</translation>
    </message>
    <message>
        <source>Downloading update… %@ of %@</source>
        <translation>正在下载更新… %1$@ / %2$@</translation>
    </message>
    <message>
        <source>Downloading update…</source>
        <translation>正在下载更新…</translation>
    </message>
    <message>
        <source>Verifying and installing the update…</source>
        <translation>正在验证并安装更新…</translation>
    </message>
    <message>
        <source>You’re up to date!</source>
        <translation>已是最新版本！</translation>
    </message>
    <message>
        <source>Lumaro %@ is currently the newest version available.</source>
        <translation>Lumaro %@ 是目前的最新版本。</translation>
    </message>
    <message>
        <source>Update Error!</source>
        <translation>更新出错！</translation>
    </message>
    <message>
        <source>Update Downloaded</source>
        <translation>更新已下载</translation>
    </message>
    <message>
        <source>Lumaro cannot replace its own files in this installation. The verified update is here: %@</source>
        <translation>Lumaro 无法替换此安装中的文件。已验证的更新位于：%@</translation>
    </message>
    <message>
        <source>Update Installed</source>
        <translation>更新已安装</translation>
    </message>
    <message>
        <source>Lumaro is restarting…</source>
        <translation>Lumaro 正在重新启动…</translation>
    </message>
    <message>
        <source>This copy of Lumaro was built without updates.</source>
        <translation>此 Lumaro 副本构建时未包含更新功能。</translation>
    </message>
    <message>
        <source>The update could not be downloaded.</source>
        <translation>无法下载更新。</translation>
    </message>
    <message>
        <source>The update server did not answer in time. Try again later.</source>
        <translation>更新服务器未及时响应。请稍后再试。</translation>
    </message>
    <message>
        <source>The update is larger than expected and was refused.</source>
        <translation>更新大于预期，已被拒绝。</translation>
    </message>
    <message>
        <source>The update information is not signed with Lumaro’s key and was refused.</source>
        <translation>更新信息未使用 Lumaro 的密钥签名，已被拒绝。</translation>
    </message>
    <message>
        <source>The update information is damaged and was refused.</source>
        <translation>更新信息已损坏，已被拒绝。</translation>
    </message>
    <message>
        <source>This update cannot be installed over this version of Lumaro.</source>
        <translation>此更新无法安装在当前版本的 Lumaro 上。</translation>
    </message>
    <message>
        <source>The downloaded update is damaged or was altered and was refused.</source>
        <translation>下载的更新已损坏或被篡改，已被拒绝。</translation>
    </message>
    <message>
        <source>The downloaded update holds files outside its own folder and was refused.</source>
        <translation>下载的更新包含其自身文件夹之外的文件，已被拒绝。</translation>
    </message>
    <message>
        <source>The downloaded update holds too many entries and was refused.</source>
        <translation>下载的更新包含的条目过多，已被拒绝。</translation>
    </message>
    <message>
        <source>The downloaded update would be too large unpacked and was refused.</source>
        <translation>下载的更新解压后过大，已被拒绝。</translation>
    </message>
    <message>
        <source>The downloaded update holds a hard link and was refused.</source>
        <translation>下载的更新包含硬链接，已被拒绝。</translation>
    </message>
    <message>
        <source>The downloaded update holds a device file and was refused.</source>
        <translation>下载的更新包含设备文件，已被拒绝。</translation>
    </message>
    <message>
        <source>The downloaded update holds an entry of a kind Lumaro never ships and was refused.</source>
        <translation>下载的更新包含 Lumaro 从不发布的条目类型，已被拒绝。</translation>
    </message>
    <message>
        <source>The downloaded update holds the same path twice and was refused.</source>
        <translation>下载的更新中同一路径出现了两次，已被拒绝。</translation>
    </message>
    <message>
        <source>The downloaded update is not a Lumaro installation and was refused.</source>
        <translation>下载的更新不是 Lumaro 的安装，已被拒绝。</translation>
    </message>
    <message>
        <source>The downloaded program did not start correctly and was not installed.</source>
        <translation>下载的程序未能正常启动，未予安装。</translation>
    </message>
    <message>
        <source>The update could not be installed.</source>
        <translation>无法安装更新。</translation>
    </message>
    <message>
        <source>(%@)</source>
        <translation>（%@）</translation>
    </message>
    <message>
        <source>Lumaro was not changed.</source>
        <translation>Lumaro 未作任何更改。</translation>
    </message>
    <message>
        <source>Skip This Version</source>
        <translation>跳过此版本</translation>
    </message>
    <message>
        <source>Remind Me Later</source>
        <translation>稍后提醒我</translation>
    </message>
    <message>
        <source>Install Update</source>
        <translation>安装更新</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>好</translation>
    </message>
    <message>
        <source>Lumaro %@ is ready to install. Click to see what is new.</source>
        <translation>Lumaro %@ 已可安装。点按查看新内容。</translation>
    </message>
</context>
</TS>
