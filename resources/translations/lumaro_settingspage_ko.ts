<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko">
<context>
    <name>Lumaro</name>
    <message>
        <source>Setup Status</source>
        <translation>설정 상태</translation>
    </message>
    <message>
        <source>Accessibility</source>
        <translation>손쉬운 사용</translation>
    </message>
    <message>
        <source>Allowed</source>
        <translation>허용됨</translation>
    </message>
    <message>
        <source>Required for minimized windows and window control</source>
        <translation>최소화된 윈도우와 윈도우 제어에 필요함</translation>
    </message>
    <message>
        <source>Allow</source>
        <translation>허용</translation>
    </message>
    <message>
        <source>Review</source>
        <translation>검토</translation>
    </message>
    <message>
        <source>Screens</source>
        <translation>화면</translation>
    </message>
    <message>
        <source>%lld managed of %lld detected</source>
        <translation>%2$lld개 감지됨 중 %1$lld개 관리됨</translation>
    </message>
    <message>
        <source>Manage</source>
        <translation>관리</translation>
    </message>
    <message>
        <source>Global Shortcuts</source>
        <translation>전역 단축키</translation>
    </message>
    <message>
        <source>Startup &amp; Visibility</source>
        <translation>시작 및 표시</translation>
    </message>
    <message>
        <source>Launch at Login</source>
        <translation>로그인 시 실행</translation>
    </message>
    <message>
        <source>Hide Dock Icon</source>
        <translation>작업 표시줄 항목 숨기기</translation>
    </message>
    <message>
        <source>Show Menu Bar Icon</source>
        <translation>트레이 아이콘 표시</translation>
    </message>
    <message>
        <source>Launch at Login needs approval in System Settings.</source>
        <translation>로그인 시 실행하려면 시스템 설정에서 승인해야 함.</translation>
    </message>
    <message>
        <source>Launch at Login is unavailable for this app build.</source>
        <translation>이 빌드에서는 로그인 시 실행을 사용할 수 없음.</translation>
    </message>
    <message>
        <source>Open Login Items</source>
        <translation>시작 프로그램 열기</translation>
    </message>
    <message>
        <source>Updates</source>
        <translation>업데이트</translation>
    </message>
    <message>
        <source>Automatic Updates</source>
        <translation>자동 업데이트</translation>
    </message>
    <message>
        <source>Lumaro checks for signed updates automatically and asks before installing.</source>
        <translation>Lumaro는 서명된 업데이트를 자동으로 확인하고 설치 전에 묻습니다.</translation>
    </message>
    <message>
        <source>Check for Updates...</source>
        <translation>업데이트 확인...</translation>
    </message>
    <message>
        <source>Appearance</source>
        <translation>모양</translation>
    </message>
    <message>
        <source>System</source>
        <translation>시스템</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>라이트</translation>
    </message>
    <message>
        <source>Dark</source>
        <translation>다크</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>언어</translation>
    </message>
    <message>
        <source>System Default</source>
        <translation>시스템 기본값</translation>
    </message>
    <message>
        <source>English</source>
        <translation>English</translation>
    </message>
    <message>
        <source>简体中文</source>
        <translation>简体中文</translation>
    </message>
    <message>
        <source>繁體中文</source>
        <translation>繁體中文</translation>
    </message>
    <message>
        <source>日本語</source>
        <translation>日本語</translation>
    </message>
    <message>
        <source>한국어</source>
        <translation>한국어</translation>
    </message>
    <message>
        <source>No tray was found on this desktop. Launching Lumaro again opens this window.</source>
        <translation>이 데스크톱에서 트레이를 찾지 못했습니다. Lumaro를 다시 실행하면 이 창이 열립니다.</translation>
    </message>
    <message>
        <source>Without the tray icon, launching Lumaro again opens this window.</source>
        <translation>트레이 아이콘이 없을 때는 Lumaro를 다시 실행하면 이 창이 열립니다.</translation>
    </message>
    <message>
        <source>This build does not update itself. Install new versions the way you installed this one.</source>
        <translation>이 빌드는 스스로 업데이트하지 않습니다. 이 빌드를 설치한 방법으로 새 버전을 설치하십시오.</translation>
    </message>
    <message>
        <source>This build has no update source, so there is nothing to check.</source>
        <translation>이 빌드에는 업데이트 출처가 없어 확인할 것이 없습니다.</translation>
    </message>
    <message>
        <source>Global shortcuts are inactive</source>
        <translation>전역 단축키가 비활성 상태입니다</translation>
    </message>
    <message>
        <source>%lld global shortcuts active</source>
        <translation>전역 단축키 %lld개 활성</translation>
    </message>
    <message>
        <source>Global shortcut monitoring could not start (%d).</source>
        <translation>전역 단축키 감시를 시작할 수 없습니다(%d).</translation>
    </message>
    <message>
        <source>%lld active, %lld unavailable</source>
        <translation>%lld개 활성, %lld개 사용 불가</translation>
    </message>
</context>
</TS>
