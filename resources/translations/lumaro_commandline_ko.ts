<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko">
<context>
    <name>Lumaro</name>
    <message>
        <source>Show this help and exit.</source>
        <translation>이 도움말을 표시하고 종료합니다.</translation>
    </message>
    <message>
        <source>Show the version and exit.</source>
        <translation>버전을 표시하고 종료합니다.</translation>
    </message>
    <message>
        <source>Usage: %@ [options]</source>
        <translation>사용법: %@ [옵션]</translation>
    </message>
    <message>
        <source>Jumps the pointer and moves windows between monitors by keyboard shortcut.</source>
        <translation>키보드 단축키로 모니터 사이에서 포인터를 이동하고 창을 옮깁니다.</translation>
    </message>
    <message>
        <source>Launching Lumaro again while it runs opens its settings window.</source>
        <translation>Lumaro가 실행 중일 때 다시 실행하면 설정 창이 열립니다.</translation>
    </message>
    <message>
        <source>Options:</source>
        <translation>옵션:</translation>
    </message>
    <message>
        <source>unknown option &apos;%@&apos;</source>
        <translation>알 수 없는 옵션 '%@'</translation>
    </message>
    <message>
        <source>the option &apos;%@&apos; takes no value</source>
        <translation>옵션 '%@'에는 값을 지정할 수 없습니다</translation>
    </message>
    <message>
        <source>unexpected argument &apos;%@&apos;</source>
        <translation>예상하지 못한 인수 '%@'</translation>
    </message>
    <message>
        <source>Try &apos;%@ --help&apos; for more information.</source>
        <translation>자세한 내용은 '%@ --help'를 실행하세요.</translation>
    </message>
</context>
</TS>
