@REM Tesuri 面取付マルチライン（2点指示・端を閉じる）
@echo off
REM #jww
REM #cd
REM #zw
REM #h0
REM #1 基準線の始点を指示してください
REM #2- 基準線の終点を指示してください
REM #e
"%~dp0tesuri.exe" 1 ends
