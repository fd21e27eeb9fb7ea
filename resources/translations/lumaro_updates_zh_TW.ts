<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW">
<context>
    <name>Lumaro</name>
    <message>
        <source>Software Update</source>
        <translation>軟體更新</translation>
    </message>
    <message>
        <source>A new version of Lumaro is available!</source>
        <translation>Lumaro 有新版本可用！</translation>
    </message>
    <message>
        <source>Lumaro %@ is now available—you have %@. Would you like to install it now?</source>
        <translation>Lumaro %1$@ 現已推出，您的版本為 %2$@。要立即安裝嗎？</translation>
    </message>
    <message>
        <source>Release Notes:</source>
        <translation>版本說明：</translation>
    </message>
    <message>
        <source>Downloading update… %@ of %@</source>
        <translation>正在下載更新… %1$@ / %2$@</translation>
    </message>
    <message>
        <source>Downloading update…</source>
        <translation>正在下載更新…</translation>
    </message>
    <message>
        <source>Verifying and installing the update…</source>
        <translation>正在驗證並安裝更新…</translation>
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
        <translation>更新錯誤！</translation>
    </message>
    <message>
        <source>Update Downloaded</source>
        <translation>更新已下載</translation>
    </message>
    <message>
        <source>Lumaro cannot replace its own files in this installation. The verified update is here: %@</source>
        <translation>Lumaro 無法取代此安裝中的檔案。已驗證的更新位於：%@</translation>
    </message>
    <message>
        <source>Update Installed</source>
        <translation>更新已安裝</translation>
    </message>
    <message>
        <source>Lumaro is restarting…</source>
        <translation>Lumaro 正在重新啟動…</translation>
    </message>
    <message>
        <source>This copy of Lumaro was built without updates.</source>
        <translation>此 Lumaro 副本建置時未包含更新功能。</translation>
    </message>
    <message>
        <source>The update could not be downloaded.</source>
        <translation>無法下載更新。</translation>
    </message>
    <message>
        <source>The update server did not answer in time. Try again later.</source>
        <translation>更新伺服器未及時回應。請稍後再試。</translation>
    </message>
    <message>
        <source>The update is larger than expected and was refused.</source>
        <translation>更新大於預期，已被拒絕。</translation>
    </message>
    <message>
        <source>The update information is not signed with Lumaro’s key and was refused.</source>
        <translation>更新資訊未使用 Lumaro 的金鑰簽署，已被拒絕。</translation>
    </message>
    <message>
        <source>The update information is damaged and was refused.</source>
        <translation>更新資訊已損毀，已被拒絕。</translation>
    </message>
    <message>
        <source>This update cannot be installed over this version of Lumaro.</source>
        <translation>此更新無法安裝在目前版本的 Lumaro 上。</translation>
    </message>
    <message>
        <source>The downloaded update is damaged or was altered and was refused.</source>
        <translation>下載的更新已損毀或遭竄改，已被拒絕。</translation>
    </message>
    <message>
        <source>The downloaded update holds files outside its own folder and was refused.</source>
        <translation>下載的更新包含其自身資料夾以外的檔案，已被拒絕。</translation>
    </message>
    <message>
        <source>The downloaded update holds too many entries and was refused.</source>
        <translation>下載的更新包含的項目過多，已被拒絕。</translation>
    </message>
    <message>
        <source>The downloaded update would be too large unpacked and was refused.</source>
        <translation>下載的更新解壓縮後過大，已被拒絕。</translation>
    </message>
    <message>
        <source>The downloaded update holds a hard link and was refused.</source>
        <translation>下載的更新包含硬連結，已被拒絕。</translation>
    </message>
    <message>
        <source>The downloaded update holds a device file and was refused.</source>
        <translation>下載的更新包含裝置檔案，已被拒絕。</translation>
    </message>
    <message>
        <source>The downloaded update holds an entry of a kind Lumaro never ships and was refused.</source>
        <translation>下載的更新包含 Lumaro 從不發布的項目類型，已被拒絕。</translation>
    </message>
    <message>
        <source>The downloaded update holds the same path twice and was refused.</source>
        <translation>下載的更新中同一路徑出現了兩次，已被拒絕。</translation>
    </message>
    <message>
        <source>The downloaded update is not a Lumaro installation and was refused.</source>
        <translation>下載的更新不是 Lumaro 的安裝，已被拒絕。</translation>
    </message>
    <message>
        <source>The downloaded program did not start correctly and was not installed.</source>
        <translation>下載的程式未能正常啟動，未予安裝。</translation>
    </message>
    <message>
        <source>The update could not be installed.</source>
        <translation>無法安裝更新。</translation>
    </message>
    <message>
        <source>(%@)</source>
        <translation>（%@）</translation>
    </message>
    <message>
        <source>Lumaro was not changed.</source>
        <translation>Lumaro 未作任何變更。</translation>
    </message>
    <message>
        <source>Skip This Version</source>
        <translation>略過此版本</translation>
    </message>
    <message>
        <source>Remind Me Later</source>
        <translation>稍後提醒我</translation>
    </message>
    <message>
        <source>Install Update</source>
        <translation>安裝更新</translation>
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
        <translation>Lumaro %@ 已可安裝。按一下查看新內容。</translation>
    </message>
</context>
</TS>
